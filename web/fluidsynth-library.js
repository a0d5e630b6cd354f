// The FluidSynth calls of the engine's MIDI synthesiser, in the browser: the
// page's FluidSynth (js-synthesizer's WebAssembly build, driven by
// web/page/synth.js as QuenlowSynth) behind the same C functions. The calls
// that wait for its scripts, the SoundFont or the MIDI file suspend the
// engine (ASYNCIFY), as a native load blocks. There is one synthesiser and
// one player; their handles are tokens.
mergeInto(LibraryManager.library, {
  // SDL2 is not emscripten's port here: its audio needs these two.
  fluid_set_log_function__deps: ['$autoResumeAudioContext', '$dynCall'],
  fluid_set_log_function: function () { return 0; },
  new_fluid_settings: function () { Module.quenlowSynthSettings = {}; return 1; },
  delete_fluid_settings: function () {},
  fluid_settings_setint: function (s, name, value) {
    Module.quenlowSynthSettings[UTF8ToString(name)] = value; return 0;
  },
  fluid_settings_setnum: function (s, name, value) {
    Module.quenlowSynthSettings[UTF8ToString(name)] = value; return 0;
  },
  fluid_settings_setstr: function (s, name, value) {
    Module.quenlowSynthSettings[UTF8ToString(name)] = UTF8ToString(value); return 0;
  },
  new_fluid_synth: function () {
    return Asyncify.handleAsync(async () => {
      try {
        await Module.quenlowSynth.start(Module.quenlowSynthSettings);
        return 1;
      } catch (e) {
        console.error('FluidSynth could not start', e);
        return 0;
      }
    });
  },
  delete_fluid_synth: function () { Module.quenlowSynth.stop(); },
  fluid_synth_sfload: function (s, path) {
    return Asyncify.handleAsync(async () => {
      try {
        return await Module.quenlowSynth.loadSoundFont(UTF8ToString(path));
      } catch (e) {
        console.error('The SoundFont could not be loaded', e);
        return -1;
      }
    });
  },
  fluid_synth_pin_preset: function () { return 0; },
  fluid_synth_unpin_preset: function () { return 0; },
  fluid_synth_set_gain: function (s, gain) { Module.quenlowSynth.setGain(gain); return 0; },
  fluid_synth_system_reset: function () { Module.quenlowSynth.systemReset(); return 0; },
  fluid_synth_all_sounds_off: function (s, channel) { Module.quenlowSynth.allSoundsOff(channel); return 0; },
  fluid_synth_write_s16: function (s, frames, left, leftOffset, leftStep, right, rightOffset, rightStep) {
    return Module.quenlowSynth.render(HEAP16, frames, left >> 1, leftOffset, leftStep, right >> 1,
                                      rightOffset, rightStep);
  },
  new_fluid_player: function () { return 1; },
  delete_fluid_player: function () { Module.quenlowSynth.stopPlayer(); },
  fluid_player_add_mem: function (p, data, size) {
    const bytes = HEAPU8.slice(data, data + size).buffer;
    return Asyncify.handleAsync(async () => {
      try {
        await Module.quenlowSynth.addMidi(bytes);
        return 0;
      } catch (e) {
        console.error('The MIDI file could not be read', e);
        return -1;
      }
    });
  },
  fluid_player_play: function () {
    return Asyncify.handleAsync(async () => {
      try {
        await Module.quenlowSynth.play();
        return 0;
      } catch (e) {
        return -1;
      }
    });
  },
});
