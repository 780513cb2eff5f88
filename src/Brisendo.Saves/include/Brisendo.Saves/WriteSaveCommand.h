#pragma once

#include <AsyncTools/Task.h>
#include <Brisendo.Saves/ISaveIoWorker.h>
#include <Brisendo.Saves/ISavePacker.h>
#include <Brisendo.Saves/ISaveParser.h>
#include <Brisendo.Saves/SaveData.h>
#include <Brisendo.Saves/SavePipeline.h>
#include <Inject/Command.h>

#include <cstdint>
#include <memory>
#include <mutex>

namespace Brisendo::Saves {

// Writes one made document (per SaveReady). The document is turned into JSON, packed and stored on a
// worker thread, so the frame that asked for the save pays only for making the document, and a save
// asked for just before the program ends is still finished by the worker pool. The stores of all
// writes are serialised by one program-wide lock. Writes may overlap and their packing may finish in
// any order, but a document never replaces one that was made after it: each write is numbered when
// its command runs (the order in which documents are made), and a write whose document is older than
// the last one stored is dropped. The command holds nothing.
class WriteSaveCommand : public Inject::Command {
public:
    std::shared_ptr<Saves::SaveData> SaveData;
    std::shared_ptr<Saves::SavePipeline> SavePipeline;
    std::shared_ptr<ISaveIoWorker> LocalWorker;
    std::shared_ptr<ISaveIoWorker> RemoteWorker;
    std::shared_ptr<ISavePacker> SavePacker;
    std::shared_ptr<ISaveParser> SaveParser;

    // Held around every store into a save worker.
    static std::mutex LockingObject;

    // Every write whose document has been made so far and is not stored yet will not be stored (the
    // saves are being reset).
    static void DiscardUnstoredWrites();

    void InjectFrom(Inject::InjectionBinder& binder) override;
    void Execute() override;

    // The write of this execution; it fails with the packing error, if any.
    AsyncTools::Task<void> Writing;
};

}  // namespace Brisendo::Saves
