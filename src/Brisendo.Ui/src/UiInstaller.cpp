/*
 * Binds the four window signals and UiBuilder as singletons, so a window that dispatches a signal
 * and those listening for it share one instance.
 */
#include <Brisendo.Ui/UiBuilder.h>
#include <Brisendo.Ui/UiInstaller.h>
#include <Brisendo.Ui/WindowSignals.h>
#include <Inject/InjectionBinder.h>

namespace Brisendo::Ui {

void UiInstaller::ExecuteAfterBind() {
    InjectionBinder->Bind<WindowOpening>().ToSingleton();
    InjectionBinder->Bind<WindowOpened>().ToSingleton();
    InjectionBinder->Bind<WindowClosed>().ToSingleton();
    InjectionBinder->Bind<WindowClosing>().ToSingleton();
    InjectionBinder->Bind<UiBuilder>().ToSingleton();
}

}  // namespace Brisendo::Ui
