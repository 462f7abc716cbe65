# The JDK of the native bridge: jni.h, libjvm and javac, all three from one JDK. By default it is
# the OpenJDK 17 that scripts/setup installs, even where other JDKs are installed too (their
# headers and their javac would not match the JVM the tests start); QM_JDK_HOME names another.
#
# Sets QM_JDK_FOUND, QM_JNI_INCLUDE_DIRS, QM_JVM_LIBRARY, QM_JAVAC. Without a JDK the rest of the
# game still builds, with a message; on CI (CI=true) a missing JDK is an error.

set(QM_JDK_HOME "" CACHE PATH "JDK for the native bridge (default: the OpenJDK 17 that scripts/setup installs)")
set(QM_JDK_FOUND FALSE)

set(_qm_jdk "${QM_JDK_HOME}")
if(NOT _qm_jdk)
  file(GLOB _qm_candidates LIST_DIRECTORIES TRUE /usr/lib/jvm/java-17-openjdk-*)
  list(SORT _qm_candidates)
  foreach(_qm_candidate IN LISTS _qm_candidates)
    if(EXISTS "${_qm_candidate}/bin/javac" AND EXISTS "${_qm_candidate}/include/jni.h")
      set(_qm_jdk "${_qm_candidate}")
      break()
    endif()
  endforeach()
endif()

if(_qm_jdk)
  file(REAL_PATH "${_qm_jdk}" _qm_jdk_real)
  # FindJava and FindJNI search only below an explicit JAVA_HOME.
  set(JAVA_HOME "${_qm_jdk_real}")
  find_package(Java 17 QUIET COMPONENTS Development)
  find_package(JNI QUIET)
  set(_qm_parts "${Java_JAVAC_EXECUTABLE};${JAVA_INCLUDE_PATH};${JAVA_INCLUDE_PATH2};${JAVA_JVM_LIBRARY}")
  set(_qm_same TRUE)
  foreach(_qm_part IN LISTS _qm_parts)
    if(NOT _qm_part OR _qm_part MATCHES "NOTFOUND$")
      set(_qm_same FALSE)
      break()
    endif()
    file(REAL_PATH "${_qm_part}" _qm_part_real)
    string(FIND "${_qm_part_real}" "${_qm_jdk_real}/" _qm_at)
    if(NOT _qm_at EQUAL 0)
      set(_qm_same FALSE)
      message(STATUS "native bridge: ${_qm_part} is not part of the JDK ${_qm_jdk_real}")
    endif()
  endforeach()
  if(_qm_same AND Java_FOUND AND JNI_FOUND)
    set(QM_JDK_FOUND TRUE)
    set(QM_JNI_INCLUDE_DIRS "${JAVA_INCLUDE_PATH}" "${JAVA_INCLUDE_PATH2}")
    set(QM_JVM_LIBRARY "${JAVA_JVM_LIBRARY}")
    set(QM_JAVAC "${Java_JAVAC_EXECUTABLE}")
    message(STATUS "native bridge: JDK ${_qm_jdk_real}")
  endif()
endif()

if(NOT QM_JDK_FOUND)
  if("$ENV{CI}" STREQUAL "true")
    message(FATAL_ERROR "native bridge: no JDK 17 with jni.h, libjvm and javac (scripts/setup installs openjdk-17-jdk-headless)")
  endif()
  message(WARNING "native bridge: no JDK 17 found (scripts/setup installs openjdk-17-jdk-headless); "
                  "the bridge, its Java side and its tests are not built")
endif()
