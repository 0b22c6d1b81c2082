/*
 * Describes the core to a libretro frontend through its environment callback: the clock option,
 * then the joypad labels. Nothing is read back here but the options version; the chosen value and
 * the buttons are looked up elsewhere, by the same key and ids.
 */
#include "host/libretro/announce.h"

namespace nordax {

void AnnounceOptions(retro_environment_t environment) {
  unsigned version = 0;
  // A frontend that does not answer, or knows only an older version, gets the plain variables
  // below.
  if (environment(RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION, &version) && version >= 2) {
    // The empty entry at the end closes the list, as the null pair closes the values. The default
    // has to be spelled exactly as one of the values.
    static retro_core_option_v2_definition definitions[] = {
        {kClockOption,
         "Clock",
         nullptr,
         "The time of day the show reads from its clock at the start: the show's own "
         "12:00:00, the same on every run, or the local time of day. The show reads it "
         "once, when it starts; a change takes effect at the next restart.",
         nullptr,
         nullptr,
         {{"show's own (12:00:00)", nullptr}, {kLocalTimeOfDay, nullptr}, {nullptr, nullptr}},
         "show's own (12:00:00)"},
        {},
    };
    static retro_core_options_v2 options{nullptr, definitions};
    environment(RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2, &options);
    return;
  }
  // Here the values follow the semicolon, split by bars, and the first is the default. The second
  // has to stay equal to kLocalTimeOfDay, since StartTime compares the chosen value with that
  // text.
  static const retro_variable kVariables[] = {
      {kClockOption, "Clock; show's own (12:00:00)|local time of day"},
      {nullptr, nullptr},
  };
  environment(RETRO_ENVIRONMENT_SET_VARIABLES, const_cast<retro_variable*>(kVariables));
}

// Every button aborts the show, as any key did; on the line read after an
// abort, A and Start end the line.
void AnnounceInputs(retro_environment_t environment) {
  constexpr const char* kAbort = "Abort the show";
  constexpr const char* kAbortOrEnter = "Abort the show; after it, end the line (Enter)";
  // Labels only: TakeButtons decides what a press does, and polls the same ids, up to R3. The
  // entry with a null description ends the list.
  static const retro_input_descriptor kDescriptors[] = {
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_A, kAbortOrEnter},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_START, kAbortOrEnter},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_B, kAbort},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_X, kAbort},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_Y, kAbort},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_SELECT, kAbort},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_UP, kAbort},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_DOWN, kAbort},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_LEFT, kAbort},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_RIGHT, kAbort},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_L, kAbort},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_R, kAbort},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_L2, kAbort},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_R2, kAbort},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_L3, kAbort},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_R3, kAbort},
      {0, 0, 0, 0, nullptr},
  };
  environment(RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS,
              const_cast<retro_input_descriptor*>(kDescriptors));
}

}  // namespace nordax
