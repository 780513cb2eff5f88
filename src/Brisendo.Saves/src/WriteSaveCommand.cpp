#include "SaveDiagnostics.h"

#include <AsyncTools/Waits.h>
#include <Brisendo.Saves/SaveOrigin.h>
#include <Brisendo.Saves/WriteSaveCommand.h>
#include <Engine/Runtime.h>
#include <Inject/InjectionBinder.h>
#include <Serialization/JsonText.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <stdexcept>

namespace Brisendo::Saves {

std::mutex WriteSaveCommand::LockingObject;

namespace {

// Writes are numbered in the order their documents were made. Guarded by LockingObject: the number
// of the latest document that went to the stores.
std::atomic<std::uint64_t> g_nextWrite{1};
std::uint64_t g_lastStored = 0;

struct WriteJob {
    Json document;
    std::shared_ptr<ISavePacker> packer;
    std::shared_ptr<ISaveIoWorker> local;
    std::shared_ptr<ISaveIoWorker> remote;
    std::uint64_t order = 0;
    std::filesystem::path diagnosticsDirectory;
};

// Stores into the local and then the remote worker, unless a later document has already been
// stored. Both workers' Write calls run under the lock; for the file worker that is the whole store,
// so no two stores of the file interleave, and no older document can slip in between the two stores
// of a newer one (in this program both workers store the same file).
AsyncTools::Task<void> StoreInOrder(const WriteJob& job, const Bytes& bytes, const Json& json) {
    AsyncTools::Task<bool> local;
    AsyncTools::Task<bool> remote;
    {
        std::lock_guard lock(WriteSaveCommand::LockingObject);
        if (job.order <= g_lastStored) co_return;
        g_lastStored = job.order;
        local = job.local->Write(bytes, std::nullopt);
        remote = job.remote->Write(bytes, std::nullopt);
#ifdef JETFALL_DEBUG_BUILD
        detail::WriteDiagnosticFile(job.diagnosticsDirectory, "/savefile.unpacked.json", ::Serialization::ToText(json, 2));
#endif
    }
    // The results are not looked at: a failed store has been logged by its worker.
    co_await local;
    co_await remote;
}

AsyncTools::Task<void> WriteAsync(WriteJob job) {
    co_await AsyncTools::ThreadPoolContextAwaiter();
    const Bytes bytes = job.packer->Pack(job.document);
    co_await StoreInOrder(job, bytes, job.document);
}

// The document is taken here, on the thread that owns the model, when the save is asked for: read on
// the pool, it would race the game's later changes to the model (half-changed documents, or ones
// missing a change made before the save was asked for, stored under the newer number).
Json TakeDocument(const std::shared_ptr<SaveData>& save, ISaveParser& parser) {
    if (!save || !save->Result) throw std::invalid_argument("There is no document to write");
    return parser.ToJson(*save->Result);
}

}  // namespace

void WriteSaveCommand::InjectFrom(Inject::InjectionBinder& binder) {
    SaveData = *binder.GetInstance<std::shared_ptr<Saves::SaveData>>();
    SavePipeline = binder.GetInstance<Saves::SavePipeline>();
    LocalWorker = binder.GetInstance<ISaveIoWorker>(SaveOrigin::Local);
    RemoteWorker = binder.GetInstance<ISaveIoWorker>(SaveOrigin::Remote);
    SavePacker = binder.GetInstance<ISavePacker>();
    SaveParser = binder.GetInstance<ISaveParser>();
}

void WriteSaveCommand::Execute() {
    const std::uint64_t order = g_nextWrite.fetch_add(1);
    Json document;
    try {
        document = TakeDocument(SaveData, *SaveParser);
    } catch (...) {
        // Reported through the write, as a failure to store would be.
        Writing = AsyncTools::FromException<void>(std::current_exception());
        return;
    }
    WriteJob job{std::move(document), SavePacker, LocalWorker, RemoteWorker, order, {}};
#ifdef JETFALL_DEBUG_BUILD
    if (Engine::Runtime::Exists()) job.diagnosticsDirectory = Engine::Runtime::Current().application().persistentDataPath;
#endif
    Writing = WriteAsync(std::move(job));
}

void WriteSaveCommand::DiscardUnstoredWrites() {
    std::lock_guard lock(LockingObject);
    g_lastStored = std::max(g_lastStored, g_nextWrite.load() - 1);
}

}  // namespace Brisendo::Saves
