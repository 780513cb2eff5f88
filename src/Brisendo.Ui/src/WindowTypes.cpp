/*
 * Names a root type for messages; a value outside the enum gives "Unknown".
 */
#include <Brisendo.Ui/WindowTypes.h>

namespace Brisendo::Ui {

const char* ToString(UiRootType type) {
    switch (type) {
        case UiRootType::Global:
            return "Global";
        case UiRootType::Local:
            return "Local";
    }
    return "Unknown";
}

}  // namespace Brisendo::Ui
