#pragma once

#include <Serialization/Json.h>
#include <Serialization/JsonMembers.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Brisendo::Wallet {

// Whole-number balances by currency name, kept in the order the configuration lists them (a
// first start opens the accounts in that order). Setting a name again replaces its balance in place.
class CurrencyBalances {
public:
    using Entry = std::pair<std::string, std::int32_t>;

    CurrencyBalances() = default;
    CurrencyBalances(std::initializer_list<Entry> entries) {
        for (const auto& [name, balance] : entries) Set(name, balance);
    }

    void Set(const std::string& name, std::int32_t balance) {
        for (auto& entry : entries_) {
            if (entry.first == name) {
                entry.second = balance;
                return;
            }
        }
        entries_.emplace_back(name, balance);
    }
    // The balance under name, or null.
    const std::int32_t* Find(const std::string& name) const {
        for (const auto& entry : entries_) {
            if (entry.first == name) return &entry.second;
        }
        return nullptr;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    friend bool operator==(const CurrencyBalances&, const CurrencyBalances&) = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace Brisendo::Wallet

// A JSON object of whole numbers ({"Coins": 100}), read in document order.
template <>
struct Serialization::JsonAdapter<Brisendo::Wallet::CurrencyBalances> {
    static void Read(const Json& json, Brisendo::Wallet::CurrencyBalances& target) {
        if (!json.is_object()) {
            throw JsonReadError("Cannot read the currency balances from " + json.dump() +
                                ": a JSON object is expected.");
        }
        Brisendo::Wallet::CurrencyBalances values;
        for (const auto& [name, element] : json.items()) {
            std::int32_t balance = 0;
            try {
                Serialization::FromJson(element, balance);
            } catch (const JsonReadError& error) {
                throw error.InMember(name);
            }
            values.Set(name, balance);
        }
        target = std::move(values);
    }
    static Json Write(const Brisendo::Wallet::CurrencyBalances& value) {
        Json json = Json::object();
        for (const auto& [name, balance] : value) json[name] = balance;
        return json;
    }
};
