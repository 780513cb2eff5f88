/*
 * Carries the outcome of a module's verification, either success without an error list or failure
 * with one. The private constructor leaves the named factories as the way to build a result, which
 * keeps flag and list consistent.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Brisendo::Core {

class ModuleVerificationResult {
public:
    static ModuleVerificationResult Verified() { return ModuleVerificationResult(true, std::nullopt); }
    static ModuleVerificationResult HasError(std::string error) {
        return ModuleVerificationResult(false, std::vector<std::string>{std::move(error)});
    }
    // The list is taken as given; even an empty one makes a failed result.
    static ModuleVerificationResult HasErrors(std::vector<std::string> errors) {
        return ModuleVerificationResult(false, std::move(errors));
    }

    bool Vefified() const { return verified_; }
    // Absent for a verified result.
    const std::optional<std::vector<std::string>>& Errors() const { return errors_; }

private:
    ModuleVerificationResult(bool verified, std::optional<std::vector<std::string>> errors)
        : verified_(verified), errors_(std::move(errors)) {}
    bool verified_;
    std::optional<std::vector<std::string>> errors_;
};

}  // namespace Brisendo::Core
