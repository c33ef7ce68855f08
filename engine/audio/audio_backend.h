#pragma once
// The seam to a real mixer. Each frame the audio system hands the back-end the voices that
// sound; with no back-end set the game is silent. The desktop front-end implements one.
#include <cstdint>
#include <vector>

#include "engine/math/quaternion.h"

namespace engine {

class AudioSource;
class AudioClip;

struct AudioVoice {
    std::uint64_t id = 0;  // stays the same while the voice plays; a replay gets a new one
    const AudioSource* source = nullptr;
    const AudioClip* clip = nullptr;
    float time = 0;      // seconds into the clip
    float volume = 1;    // source volume x one-shot scale x master volume; 0 when muted
    float pitch = 1;
    bool loop = false;
    float spatialBlend = 0;  // 0 plain stereo, 1 placed in the world at position
    Vector3 position;
};

struct AudioMix {
    std::vector<AudioVoice> voices;
    bool paused = false;  // the listener is paused: voices keep their place and make no sound
    Vector3 listenerPosition;
    Quaternion listenerRotation;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void mix(const AudioMix& mix) = 0;
};

}  // namespace engine
