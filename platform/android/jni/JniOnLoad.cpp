// The library's entry on a phone: the app loads it with System.loadLibrary, and the VM calls
// JNI_OnLoad on the thread that loads it, where the app's classes are visible. The bridge and
// the game-services plug-in look their classes up here and are installed in place of the
// desktop's; the desktop build never runs this.
#include <jni.h>

#include <memory>

#include "platform/android/jni/JniBridge.h"
#include "platform/android/jni/JniCommonFunction.h"
#include "platform/android/jni/JniGameServices.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    jni::setJavaVM(vm);
    auto bridge = std::make_unique<JniCommonFunction>();
    bridge->prepare();
    CommonFunction::install(std::move(bridge));
    auto services = std::make_unique<JniGameServices>();
    services->prepare();
    GameServicesPlugin::install(std::move(services));
    return JNI_VERSION_1_6;
}
