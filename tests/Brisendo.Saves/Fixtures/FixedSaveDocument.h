/*
 * Builds in memory the document that the stored save file has to decode to. The generator packs it
 * and the test compares against it, while the stored file stays as it is, so a value changed here
 * makes that comparison fail.
 */
#pragma once

#include <Serialization/DateTime.h>
#include <Serialization/Json.h>

#include <chrono>

namespace SavesTests {

// The document inside ShippedKeySave.dat: a player of some standing, as the game writes one.
inline Serialization::Json FixedSaveDocument() {
    using Serialization::Json;
    // 2026-12-24T12:00:00.000Z
    const Serialization::DateTime saved{std::chrono::milliseconds{1798113600000}};
    Json document = Json::object();
    document["header"] = Json::object();
    // Made as a date value and not as text or a number, matching how dates are held after
    // unpacking.
    document["header"]["saveDate"] = Serialization::MakeDateTime(saved);
    document["header"]["serializationVersion"] = 8;
    document["Wallet"] = Json::object();
    document["Wallet"]["accounts"] = Json::array();
    document["Wallet"]["accounts"].push_back(Json{{"currency", "Coins"}, {"amount", 72.5}, {"spent", 310.25}});
    document["PlayerStats"] = Json::object();
    document["PlayerStats"]["ParamsLevels"] = Json::array({3, 1, 2, 0});
    document["PlayerStats"]["BestFloor"] = 14;
    document["PlayerStats"]["AttemptsCount"] = 9;
    // A record without members is an empty object; a null under a record's name would be refused
    // on loading.
    document["Rewarder"] = Json::object();
    return document;
}

}  // namespace SavesTests
