/*
 * Fills one property of a configuration object: it checks the property, gets a parser for it from
 * the subclass, and lets ConfigApplier supply the text that is parsed and assigned. Failures after
 * the first checks reach the caller as ConfigPropertyFillError with the cause nested inside.
 */
#include <Brisendo.Configs/ConfigErrors.h>
#include <Brisendo.Configs/ConfigPropertyFiller.h>

#include <exception>

namespace Brisendo::Configs {

void ConfigPropertyFiller::Fill(const ConfigurableObject& obj, const ConfigPropertyInfo* propertyInfo, const std::string& propertykey,
                                bool useMultiConfig) {
    if (!obj) throw ArgumentNullError("obj");
    if (propertyInfo == nullptr) throw ArgumentNullError("propertyInfo");
    // These checks stay outside the try block, so a wrong argument or property type reaches the
    // caller unwrapped.
    ThrowIfTypeOfPropertyIsNotCorrect(propertyInfo);
    try {
        if (!ConfigApplier) throw NullReferenceError("ConfigApplier is null. Property filler wasn't initialized properly");
        const ParserMethod parse = GetParserMethodForTypeOf(propertyInfo);
        // The value is assigned only once it has been parsed whole, so a failure leaves the property
        // as it was.
        ConfigApplier->ApplyConfigOf(
            propertykey, [&](const std::string& text) { propertyInfo->SetValue(obj, parse(text)); }, useMultiConfig);
    } catch (const ConfigKeyNotFoundError&) {
        // A missing key gets its own message; nesting keeps the original error and its list of
        // available keys.
        std::throw_with_nested(ConfigPropertyFillError("No such key in ConfigFetcher: " + propertykey + ". The property will be unassigned."));
    } catch (...) {
        std::throw_with_nested(
            ConfigPropertyFillError("Failed to fill property with key \"" + propertykey + "\". The property will be unassigned."));
    }
}

ParserMethod JsonConfigPropertyFiller::GetParserMethodForTypeOf(const ConfigPropertyInfo* propertyInfo) {
    // Fill calls this before any configuration is read, so a missing Parser surfaces as a fill
    // error and the property is untouched.
    if (!Parser) throw NullReferenceError("Parser is null. Property filler wasn't initialized properly");
    if (propertyInfo == nullptr) throw ArgumentNullError("propertyInfo");
    return propertyInfo->ParseWith(Parser);
}

}  // namespace Brisendo::Configs
