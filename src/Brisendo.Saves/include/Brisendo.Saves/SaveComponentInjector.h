/*
 * Bridges untyped components and records to their typed forms by runtime casts, so that injectors
 * for different record types can be held in one list. On loading, GetSaveToInject picks the record
 * of type T and TryInject passes it to the component's Deserialize; on saving, ExtractSave returns
 * what Serialize gives. The injectors hold no state of their own.
 */
#pragma once

#include <Brisendo.Saves/ISaveComponent.h>
#include <Brisendo.Saves/ISaveable.h>
#include <Engine/Log.h>
#include <Inject/TypeName.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace Brisendo::Saves {

// Moves records of one type between documents and components. SaveComponentInjector<> is the
// untyped adapter, SaveComponentInjector<T> the one for record type T.
template <class T = void>
class SaveComponentInjector;

template <>
class SaveComponentInjector<void> {
public:
    virtual ~SaveComponentInjector() = default;
    virtual bool CanWorkWith(ISaveable<>& persistent) const = 0;
    virtual bool TryInject(const std::shared_ptr<ISaveComponent>& save, ISaveable<>& persistent, DateTime lastSaveTime) const = 0;
    // The record this injector would hand over, or null.
    virtual std::shared_ptr<ISaveComponent> GetSaveToInject(const std::vector<std::shared_ptr<ISaveComponent>>& saves) const = 0;
    virtual std::shared_ptr<ISaveComponent> ExtractSave(ISaveable<>& persistent) const = 0;
};

template <class T>
class SaveComponentInjector final : public SaveComponentInjector<void> {
public:
    // ISaveable<> and ISaveable<T> are unrelated bases, so this casts across the whole object: a
    // component must derive publicly from both to be served.
    bool CanWorkWith(ISaveable<>& persistent) const override { return dynamic_cast<ISaveable<T>*>(&persistent) != nullptr; }

    bool TryInject(const std::shared_ptr<ISaveComponent>& save, ISaveable<>& persistent, DateTime lastSaveTime) const override {
        const auto* record = dynamic_cast<const T*>(save.get());
        auto* typed = dynamic_cast<ISaveable<T>*>(&persistent);
        // A null record ends here too, since casting a null pointer gives null; the component is
        // left untouched.
        if (record == nullptr || typed == nullptr) return false;
        // Failures derived from std::exception become false, others propagate. Whatever
        // Deserialize changed before it threw stays changed.
        try {
            typed->Deserialize(*record, lastSaveTime);
            return true;
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("Error during deserializing: ") + error.what());
            return false;
        }
    }

    std::shared_ptr<ISaveComponent> GetSaveToInject(const std::vector<std::shared_ptr<ISaveComponent>>& saves) const override {
        // The first match wins, so a second record of the same type is ignored; a record of a type
        // derived from T matches too.
        for (const auto& save : saves) {
            if (std::dynamic_pointer_cast<T>(save)) return save;
        }
        return nullptr;
    }

    std::shared_ptr<ISaveComponent> ExtractSave(ISaveable<>& persistent) const override {
        auto* typed = dynamic_cast<ISaveable<T>*>(&persistent);
        if (typed == nullptr) {
            throw std::logic_error(Inject::TypeName(typeid(persistent)) + " is not IPersistent<" + Inject::TypeName<T>() + ">");
        }
        // A null record is passed on unchanged, so the caller has to check for it.
        return typed->Serialize();
    }
};

}  // namespace Brisendo::Saves
