#pragma once

#include <Binding/Observable.h>
#include <Binding/ValueAdapters.h>
#include <Engine/Object.h>
#include <Inject/Subscription.h>

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace Binding {

// Keeps one scene graphic (a text, an image) showing an observable value, converted to what the
// graphic takes (`Shown`) by `Show`. The value is shown at once when bound, then at every change,
// until the binding is reset or destroyed. The binding holds the graphic by a Ref: once the graphic
// is destroyed the changes are ignored. A failing conversion at binding time reaches the caller; one
// during a change is logged by the value's signal and the graphic keeps what it showed.
template <class TGraphic, class Shown>
class GraphicBinding {
public:
    GraphicBinding() = default;

    // The value as it is (T is Shown).
    GraphicBinding(Observable<Shown>& source, TGraphic& graphic)
        : GraphicBinding(source, graphic,
                         std::function<Shown(const Shown&)>([](const Shown& v) { return v; })) {}

    // Through the adapter registered under `adapterName`, which must turn a T into a Shown; an unknown
    // name or an adapter of other types is an std::invalid_argument, and nothing is bound.
    template <class T>
    GraphicBinding(Observable<T>& source, TGraphic& graphic, const ValueAdapters& adapters,
                   const std::string& adapterName)
        : GraphicBinding(source, graphic, Through<T>(adapters.Get<T, Shown>(adapterName))) {}

    // Through a conversion of the caller's.
    template <class T>
    GraphicBinding(Observable<T>& source, TGraphic& graphic,
                   std::type_identity_t<std::function<Shown(const T&)>> convert) {
        if (!convert) throw std::invalid_argument("A binding needs a conversion");
        Show(graphic, convert(source.Get()));
        graphic_ = Engine::Ref<TGraphic>(graphic);
        subscription_ = source.Subscribe([target = graphic_, convert = std::move(convert)](const T& value) {
            if (TGraphic* shown = target.Get()) Show(*shown, convert(value));
        });
    }

    // Bound to a value and the graphic still exists.
    bool active() const { return subscription_.active() && static_cast<bool>(graphic_); }
    void Reset() {
        subscription_.Reset();
        graphic_ = nullptr;
    }

private:
    template <class T>
    static std::function<Shown(const T&)> Through(const ValueAdapters::Adapter& adapter) {
        // A copy: the binding does not depend on the registry outliving it.
        return [adapter](const T& value) { return std::any_cast<Shown>(adapter.Convert(std::any(value))); };
    }
    static void Show(TGraphic& graphic, Shown value);

    Engine::Ref<TGraphic> graphic_;
    Inject::Subscription subscription_;
};

}  // namespace Binding
