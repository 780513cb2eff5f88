#include <Engine/Log.h>
#include <Inject/CommandBinder.h>

namespace Inject {
namespace detail {
struct RunState {
    std::shared_ptr<CommandBinding> binding;
    std::shared_ptr<InjectionBinder> scope;
    std::size_t next = 0;
    std::shared_ptr<Command> current;               // sequence: the command being waited for
    std::vector<std::shared_ptr<Command>> held;     // no sequence: retained commands
    bool waiting = false;
    bool finishedInline = false;
};
}  // namespace detail

using detail::RunState;

CommandBinder::~CommandBinder() {
    subscriptions_.clear();
    running_.clear();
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
        try {
            auto command = Make(*run, i);
            run->held.push_back(command);
            Command* raw = command.get();
            command->SetOnFinished([this, weak, raw] {
                auto state = weak.lock();
                if (!state) return;
                std::erase_if(state->held, [raw](const auto& c) { return c.get() == raw; });
                if (state->held.empty() && state->next >= state->binding->size()) running_.erase(state);
            });
            command->RunExecute();
        } catch (const std::exception& error) {
            Engine::Log::Error(binding->names_[i] + " failed: " + error.what());
        }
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
                state->current.reset();
                Step(state);
            });
            command->RunExecute();
        } catch (const std::exception& error) {
            // A failed step ends its sequence; the rest of the program goes on.
            Engine::Log::Error(run->binding->names_[index] + " failed: " + error.what());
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
