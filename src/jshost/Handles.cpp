#include "jshost/Handles.hpp"

#include "jshost/Native.hpp"

// The one operation of the handles that the host calls. The others are in completeness/.
namespace ScriptHost::Hosting {

unsigned JavaScriptValue::Release() const {
    return Native::Ask<unsigned>(Native::JsRelease, *this);
}

}  // namespace ScriptHost::Hosting
