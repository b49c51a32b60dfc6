#pragma once
// The static input facade components call (Input::GetKey("Up"), Input::GetAxis("Horizontal")). It
// forwards to the active InputState, set by the application; with none active, or while an owner holds
// the input capture (input_capture.h), every query reads as neutral (nothing held, axes 0) and setters
// do nothing without a state.

#include <span>
#include <string_view>

#include "engine/core/vector2.h"
#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace ks {

class InputState;

namespace Input {

/// Not owned; an InputState being destroyed clears itself from here.
void SetActive(InputState* state);
InputState* Active();

bool GetKey(Key key);
bool GetKeyDown(Key key);
bool GetKeyUp(Key key);
/// By SDL key name, case-insensitive; an unknown name logs an error once and reads false.
bool GetKey(std::string_view name);
bool GetKeyDown(std::string_view name);
bool GetKeyUp(std::string_view name);
bool anyKey();
bool anyKeyDown();

bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
/// Pixels from the bottom-left corner.
Vector2 mousePosition();
/// Wheel notches this frame.
Vector2 mouseScrollDelta();

std::span<const Touch> touches();
int touchCount();

float GetAxis(std::string_view name);
float GetAxisRaw(std::string_view name);
bool GetButton(std::string_view name);
bool GetButtonDown(std::string_view name);
bool GetButtonUp(std::string_view name);

void SetVirtualButton(std::string_view name, bool pressed);
void SetVirtualAxis(std::string_view name, float value);

}  // namespace Input
}  // namespace ks
