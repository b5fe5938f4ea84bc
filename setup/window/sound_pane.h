// The sound pane: the sound Play plays, its check-sound verdict and what
// Put it in place will do with it, the volume slider both take, Choose
// sound... and a drop that offer a sound, and Put back.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace setup_window {

// The slider's range, steps and keys, once the dialog is made, at 100 %.
void StartVolumeSlider(HWND dialog);
// The verdict and plan lines, and which buttons may act, as the state says.
void ShowSound();
// The sound in place, looked at anew: when the folder is chosen and after
// the sound is put in place, not at every refresh.
void LookAtSoundInPlace();
// A sound file offered to Play and Put it in place.
void OfferSound(const std::string& path);
void Play();
void ChooseSound();
// Put it in place clicked: the offered sound's plan, or the one in place's
// at the volume.
void PutSoundClicked();
void PutBackOriginal();
// The slider moved (how: the trackbar's notification code).
void VolumeMoved(int how);
// Files dropped on the window: the first offered.
void Dropped(HDROP drop);

} // namespace setup_window
