#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Brisendo::Configs {

// An argument that the operation cannot work with. `ParamName` names it; the message carries it too.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const std::string& message, std::string paramName)
        : std::invalid_argument(paramName.empty() ? message : message + " (Parameter '" + paramName + "')"),
          message_(message),
          paramName_(std::move(paramName)) {}
    explicit ArgumentError(const std::string& message) : ArgumentError(message, "") {}

    const std::string& Message() const { return message_; }
    const std::string& ParamName() const { return paramName_; }

private:
    std::string message_;
    std::string paramName_;
};

// An absent argument.
class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(std::string paramName) : ArgumentError("Value cannot be null.", std::move(paramName)) {}
};

// An object used before what it depends on was given to it.
class NullReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A look-up of a configuration key that is not stored.
class ConfigKeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A fetcher used out of order (started twice, read before its values are usable...).
class ConfigFetcherStateError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A configuration property that could not be filled; the reason is attached as the nested error.
class ConfigPropertyFillError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The error's message followed by those of its causes (nested errors): "outer ---> inner".
std::string DescribeError(const std::exception& error);
std::string DescribeError(const std::exception_ptr& error);

// Logs the error with its causes at exception level.
void LogException(const std::exception& error);
void LogException(const std::exception_ptr& error);

}  // namespace Brisendo::Configs
