/*
 * Gives a save blocking context as text: its name, or the plain number for a value that has no
 * case here.
 */
#include <Brisendo.Saves/SaveBlockingContext.h>

namespace Brisendo::Saves {

std::string ToString(SaveBlockingContext context) {
    switch (context) {
        case SaveBlockingContext::Initial: return "Initial";
        case SaveBlockingContext::Tutorial: return "Tutorial";
        case SaveBlockingContext::Reloading: return "Reloading";
    }
    return std::to_string(static_cast<std::int32_t>(context));
}

}  // namespace Brisendo::Saves
