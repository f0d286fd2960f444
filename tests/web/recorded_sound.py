"""What the web edition plays, taken where it enters the browser's audio
graph: SDL hands the mixer's output to a ScriptProcessorNode; a wrapper
installed before the page loads keeps a copy of every buffer it fills, with
the time the buffer is heard, so a test can measure the sound the person
hears and set it against what the page shows."""

import struct
import wave

# Installed before the page's own scripts (Page.addScriptToEvaluateOnNewDocument).
RECORDER = """
(() => {
  const record = { rate: 0, chunks: [] };
  window.somnaraSound = record;
  const create = AudioContext.prototype.createScriptProcessor;
  const handler = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, "onaudioprocess");
  AudioContext.prototype.createScriptProcessor = function (...args) {
    const node = create.apply(this, args);
    const context = this;
    record.rate = context.sampleRate;
    Object.defineProperty(node, "onaudioprocess", {
      configurable: true,
      get() { return handler.get.call(node); },
      set(fill) {
        handler.set.call(node, (e) => {
          fill(e);
          const out = e.outputBuffer;
          // When the buffer's first frame reaches the speaker, on the
          // page's clock.
          const stamp = context.getOutputTimestamp();
          const heardAt = stamp.performanceTime
              ? stamp.performanceTime + (e.playbackTime - stamp.contextTime) * 1000
              : performance.now() + (e.playbackTime - context.currentTime + (context.outputLatency || 0)) * 1000;
          const channels = [];
          for (let c = 0; c < out.numberOfChannels; c++) {
            channels.push(Int16Array.from(out.getChannelData(c),
                                          (v) => Math.max(-32768, Math.min(32767, Math.round(v * 32768)))));
          }
          record.chunks.push({ playbackTime: e.playbackTime, heardAt, channels });
        });
      },
    });
    return node;
  };
})();
"""

# Everything recorded, judged in the page: clicks by the rule the desktop's
# recorded run uses, buffers the browser had to play silence for,
# the first sound and when it is heard.
ANALYSE = """
const [loud] = arguments;
const record = window.somnaraSound;
const chunks = record.chunks;
const rate = record.rate;
let frames = 0;
for (const c of chunks) frames += c.channels[0].length;
const result = { rate, frames, seconds: frames / rate, gaps: 0, clicks: 0, firstClick: null, firstSound: null };
// A click: a step far larger than the sound just before it moved.
const before = Math.round(256 * rate / 44100);
for (let channel = 0; channel < 2; channel++) {
  const steps = new Int32Array(frames);
  let at = 0, last = 0;
  for (const c of chunks) {
    const data = c.channels[Math.min(channel, c.channels.length - 1)];
    for (let i = 0; i < data.length; i++, at++) {
      steps[at] = Math.abs(data[i] - last);
      last = data[i];
    }
  }
  let recent = 0;
  for (let i = 1; i < frames; i++) {
    if (i > before) {
      const typical = recent / before;
      if (steps[i] > 2500 && steps[i] > 8 * typical + 200) {
        if (result.clicks++ === 0) result.firstClick = [steps[i], Math.round(typical), i / rate];
      }
      recent -= steps[i - before];
    }
    recent += steps[i];
  }
}
// The browser gives each buffer's time only to its rendering steps of 128
// frames, but over the whole recording the buffers' times must add up: a
// buffer it played silence for, as the page was late, shows as a jump.
if (chunks.length > 1) {
  const filled = (frames - chunks[chunks.length - 1].channels[0].length) / rate;
  const played = chunks[chunks.length - 1].playbackTime - chunks[0].playbackTime;
  result.gaps = Math.round((played - filled) * rate / chunks[0].channels[0].length);
}
search: for (const c of chunks) {
  const data = c.channels[0];
  for (let i = 0; i < data.length; i++) {
    if (Math.abs(data[i]) >= loud) {
      result.firstSound = c.heardAt + (i / rate) * 1000;
      break search;
    }
  }
}
return result;
"""


def first_sound_and_length(path, loud):
    """A WAV file's first frame at least `loud`, and its length, in seconds."""
    with wave.open(path) as w:
        rate, channels, width, count = w.getframerate(), w.getnchannels(), w.getsampwidth(), w.getnframes()
        data = w.readframes(count)
    assert width == 2, f"{path}: 16-bit samples expected"
    samples = struct.unpack(f"<{len(data) // 2}h", data)
    for i in range(0, len(samples), channels):
        if abs(samples[i]) >= loud:
            return i // channels / rate, count / rate
    return None, count / rate
