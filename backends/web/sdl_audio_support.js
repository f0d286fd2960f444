// SDL's WebAudio code calls these from its JavaScript. Emscripten's own SDL
// port would ask for them; SDL built here from Debian's sources must, through
// a function the web audio calls once.
mergeInto(LibraryManager.library, {
  somnara_web_sdl_audio_support__deps: ["$autoResumeAudioContext", "$dynCall"],
  somnara_web_sdl_audio_support: function () {},
});
