/*
 * Keeps shared audio clips by path, where a later registration replaces an earlier one and looking
 * up an unregistered path gives null instead of an error.
 */
#include <Engine/Audio/AudioClip.h>
#include <Engine/Resources.h>

#include <stdexcept>

namespace Engine {

void Resources::RegisterAudioClip(const std::string& path, std::shared_ptr<const AudioClip> clip) {
    if (!clip) throw std::invalid_argument("Audio clip " + path + " needs a clip");
    clips_.insert_or_assign(path, std::move(clip));
}

std::shared_ptr<const AudioClip> Resources::LoadAudioClip(const std::string& path) const {
    const auto found = clips_.find(path);
    return found == clips_.end() ? nullptr : found->second;
}

}  // namespace Engine
