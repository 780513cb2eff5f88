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
    std::shared_ptr<SaveData> save;
    std::shared_ptr<ISaveParser> parser;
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
    if (!job.save || !job.save->Result) throw std::invalid_argument("There is no document to write");
    co_await AsyncTools::ThreadPoolContextAwaiter();

    const Json json = job.parser->ToJson(*job.save->Result);
    const Bytes bytes = job.packer->Pack(json);
    co_await StoreInOrder(job, bytes, json);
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
    WriteJob job{SaveData, SaveParser, SavePacker, LocalWorker, RemoteWorker, g_nextWrite.fetch_add(1), {}};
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
