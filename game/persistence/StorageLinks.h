// The calls the storage controller makes into other components: the game screen, the language
// component, the scene root's save icon and its background music. Each is a small interface whose
// default does nothing, so the controller works (and is tested) before those components exist and
// in headless tools. The component that implements one registers it with the controller; the
// controller never owns them and never includes their headers.
#pragma once

#include <string>

namespace qm {

// The game screen (UIScript): refreshes the shown characteristic values.
class GameScreenLink {
public:
    virtual ~GameScreenLink() = default;
    virtual void UpdateParameters() {}
};

// The language component (LangSystem): follows the profile language once it is loaded or created.
class LanguageLink {
public:
    virtual ~LanguageLink() = default;
    virtual void SetLanguage(const std::string& profileLanguage) {}
};

// The scene root (GameCanvas): the save-icon animation after a game save.
class SaveIconLink {
public:
    virtual ~SaveIconLink() = default;
    virtual void SaveGame() {}
};

// The scene root's background music: its volume after the profile is loaded.
class MusicVolumeLink {
public:
    virtual ~MusicVolumeLink() = default;
    virtual void SetMusicVolume(float volume) {}
};

}  // namespace qm
