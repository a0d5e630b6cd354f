// The page's FluidSynth: js-synthesizer's WebAssembly build of FluidSynth,
// behind the calls of the engine's bridge (web/fluidsynth-library.js). Its
// scripts and the SoundFont are fetched by the first track, not before.
'use strict';

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = resolve;
    script.onerror = () => reject(new Error('cannot load ' + src));
    document.head.appendChild(script);
  });
}

class QuenlowSynth {
  constructor() {
    this.synth = null;
    this.left = new Float32Array(0);
    this.right = new Float32Array(0);
    this.events = [];  // what the page's tests read: 'soundfont', 'play'
  }

  async start(settings) {
    if (!window.JSSynth) {
      // libfluidsynth's script takes the global Module; the engine's is its own.
      await loadScript('synth/libfluidsynth-2.4.6.js');
      await loadScript('synth/js-synthesizer.min.js');
    }
    await JSSynth.waitForReady();
    this.synth = new JSSynth.Synthesizer();
    this.synth.init(settings['synth.sample-rate'] || 44100, {
      initialGain: settings['synth.gain'],
      polyphony: settings['synth.polyphony'],
    });
  }

  stop() {
    if (this.synth) this.synth.close();
    this.synth = null;
  }

  async loadSoundFont(path) {
    // The engine names the SoundFont by its path; the page serves it by name.
    const name = path.split('/').pop();
    const response = await fetch(name);
    if (!response.ok) throw new Error(name + ': ' + response.status);
    const id = await this.synth.loadSFont(await response.arrayBuffer());
    this.events.push('soundfont');
    return id;
  }

  setGain(gain) { if (this.synth) this.synth.setGain(gain); }
  systemReset() { if (this.synth) this.synth.midiSystemReset(); }
  allSoundsOff(channel) { if (this.synth) this.synth.midiAllSoundsOff(channel < 0 ? undefined : channel); }

  async addMidi(bytes) {
    await this.synth.resetPlayer();
    await this.synth.addSMFDataToPlayer(bytes);
  }

  async play() {
    await this.synth.playPlayer();
    this.events.push('play');
  }

  stopPlayer() { if (this.synth) this.synth.stopPlayer(); }

  // Renders `frames` frames into the engine's 16-bit buffers (indices of
  // HEAP16); 0, or -1 when there is nothing to render with.
  render(heap, frames, left, leftOffset, leftStep, right, rightOffset, rightStep) {
    if (!this.synth) return -1;
    if (this.left.length !== frames) {
      this.left = new Float32Array(frames);
      this.right = new Float32Array(frames);
    }
    this.synth.render([this.left, this.right]);
    for (let i = 0; i < frames; ++i) {
      heap[left + leftOffset + i * leftStep] = Math.max(-32768, Math.min(32767, Math.round(this.left[i] * 32767)));
      heap[right + rightOffset + i * rightStep] = Math.max(-32768, Math.min(32767, Math.round(this.right[i] * 32767)));
    }
    this.peak = Math.max(this.peak || 0, Math.abs(this.left[0]) + Math.abs(this.left[frames >> 1]));
    return 0;
  }
}
window.QuenlowSynth = QuenlowSynth;
