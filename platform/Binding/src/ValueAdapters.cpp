/*
 * Keeps named conversions and refuses wrong use with an error that names the adapter. Registration
 * ends in Add, which checks the name before storing. A typed lookup finds the adapter by name and
 * then compares both its types, so a mismatch shows up before any value is converted.
 */
#include <Binding/ValueAdapters.h>
#include <Inject/TypeName.h>

#include <stdexcept>
#include <utility>

namespace Binding {

std::any ValueAdapters::Adapter::Convert(const std::any& value) const {
    // Types must match exactly: an int given to an adapter from double is refused, not widened.
    // Unchecked, the any_cast inside convert_ would throw a std::bad_any_cast that names no
    // adapter.
    if (!value.has_value() || std::type_index(value.type()) != from_) {
        throw std::invalid_argument(
            "The value adapter \"" + name_ + "\" converts " + Inject::ShortTypeName(from_) + ", not " +
            (value.has_value() ? Inject::ShortTypeName(value.type()) : "an empty value"));
    }
    return convert_(value);
}

void ValueAdapters::Add(Adapter adapter) {
    if (adapter.name().empty()) throw std::invalid_argument("A value adapter needs a name");
    if (adapters_.contains(adapter.name()))
        throw std::invalid_argument("A value adapter named \"" + adapter.name() + "\" is already registered");
    // The key needs its own string, as the adapter holding the name is moved away in the same
    // call.
    std::string name = adapter.name();
    adapters_.emplace(std::move(name), std::move(adapter));
}

const ValueAdapters::Adapter& ValueAdapters::Get(const std::string& name) const {
    const auto found = adapters_.find(name);
    if (found == adapters_.end())
        throw std::invalid_argument("There is no value adapter named \"" + name + "\"");
    // Later registrations leave this reference valid, because map nodes do not move.
    return found->second;
}

void ValueAdapters::CheckTypes(const Adapter& adapter, std::type_index from, std::type_index to) {
    if (adapter.from() == from && adapter.to() == to) return;
    throw std::invalid_argument("The value adapter \"" + adapter.name() + "\" turns " +
                                Inject::ShortTypeName(adapter.from()) + " into " +
                                Inject::ShortTypeName(adapter.to()) + ", not " + Inject::ShortTypeName(from) +
                                " into " + Inject::ShortTypeName(to));
}

}  // namespace Binding
