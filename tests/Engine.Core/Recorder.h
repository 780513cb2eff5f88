/*
 * Turns hook calls into lines like "A.Awake" in a journal the test owns, so the order of calls
 * across several objects can be compared as one list.
 */
#pragma once

#include <Engine/Behaviour.h>

#include <string>
#include <vector>

// A behaviour that writes every hook it receives into a shared journal.
struct Recorder : Engine::Behaviour {
    explicit Recorder(std::vector<std::string>* journal, std::string name = "r") : journal(journal), name(std::move(name)) {}
    // Not owned; it must outlive the component, whose OnDisable and OnDestroy write here too.
    std::vector<std::string>* journal;
    std::string name;
    void Note(const char* hook) { journal->push_back(name + "." + hook); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};
