#include <Engine/Guard.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Inject/CommandBinder.h>

namespace Inject {
namespace detail {
struct RunState {
    std::shared_ptr<CommandBinding> binding;
    std::shared_ptr<InjectionBinder> scope;
    std::size_t next = 0;
    std::shared_ptr<Command> current;               // sequence: the command being waited for
    std::vector<std::shared_ptr<Command>> held;     // no sequence: retained commands
    const Command* executing = nullptr;             // no sequence: the command inside RunExecute
    bool waiting = false;
    bool finishedInline = false;
};
}  // namespace detail

using detail::RunState;

namespace {
void LogFailure(const std::string& command) {
    Engine::Log::Error(command + " failed: " + Engine::Log::Describe(std::current_exception()));
}
}  // namespace

CommandBinder::~CommandBinder() {
    subscriptions_.clear();
    running_.clear();
}

bool CommandBinder::Admits(const CommandBinding& binding) const {
    if (!binding.gate_) return true;
    bool admitted = false;
    const bool ran = Engine::Guarded(binding.signal_, "command gate", [&] { admitted = binding.gate_(); });
    return ran && admitted;
}

void CommandBinder::Retire(std::shared_ptr<void> finished) {
    // Commands run on the main thread, where the engine (if there is one) drains this queue at the
    // start of the next frame. Without an engine the command still lives until Release returns.
    if (finished && Engine::Runtime::Exists()) {
        Engine::Runtime::Current().mainThread().Post([finished = std::move(finished)] {});
    }
}

std::shared_ptr<Command> CommandBinder::Make(const RunState& run, std::size_t index) {
    auto command = run.binding->factories_[index]();
    run.scope->Inject(*command);
    return command;
}

void CommandBinder::Run(const std::shared_ptr<CommandBinding>& binding, std::shared_ptr<InjectionBinder> arguments) {
    auto run = std::make_shared<RunState>();
    run->binding = binding;
    run->scope = std::move(arguments);
    running_.insert(run);
    if (binding->sequenced()) {
        Step(run);
        return;
    }
    // Without a sequence every command starts now, whatever the one before it did.
    std::weak_ptr<RunState> weak = run;
    for (std::size_t i = 0; i < binding->size(); ++i) {
        const Command* failed = nullptr;
        try {
            auto command = Make(*run, i);
            run->held.push_back(command);
            Command* raw = command.get();
            failed = raw;
            command->SetOnFinished([this, weak, raw] {
                auto state = weak.lock();
                if (!state) return;
                auto it = std::find_if(state->held.begin(), state->held.end(), [raw](const auto& c) { return c.get() == raw; });
                if (it != state->held.end()) {
                    // Finished inside its own Execute, the loop below still holds it; a later
                    // Release is called from the command's own code.
                    if (raw != state->executing) Retire(std::move(*it));
                    state->held.erase(it);
                }
                if (state->held.empty() && state->next >= state->binding->size()) running_.erase(state);
            });
            run->executing = raw;
            command->RunExecute();
            failed = nullptr;
        } catch (...) {
            LogFailure(binding->names_[i]);
            // A command that failed is over, even if it had retained itself: it holds the run no more.
            std::erase_if(run->held, [failed](const auto& c) { return c.get() == failed; });
        }
        run->executing = nullptr;
        run->next = i + 1;
    }
    if (run->held.empty()) running_.erase(run);
}

void CommandBinder::Step(const std::shared_ptr<RunState>& run) {
    std::weak_ptr<RunState> weak = run;
    while (run->next < run->binding->size()) {
        const std::size_t index = run->next++;
        // Sequences are the program's long chains (the start-up); the log shows how far they got.
        Engine::Log::Info("Sequence step: " + run->binding->names_[index]);
        try {
            auto command = Make(*run, index);
            run->current = command;
            run->waiting = false;
            run->finishedInline = false;
            command->SetOnFinished([this, weak] {
                auto state = weak.lock();
                if (!state) return;
                if (!state->waiting) {
                    state->finishedInline = true;
                    return;
                }
                state->waiting = false;
                Retire(std::move(state->current));
                state->current.reset();
                Step(state);
            });
            command->RunExecute();
        } catch (...) {
            // A failed step ends its sequence; the rest of the program goes on.
            LogFailure(run->binding->names_[index]);
            running_.erase(run);
            return;
        }
        if (!run->finishedInline) {
            run->waiting = true;  // resumed by the command's Release
            return;
        }
        run->current.reset();
    }
    running_.erase(run);
}

}  // namespace Inject
