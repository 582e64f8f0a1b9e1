// JS functions the wasm build of SDL2 calls from its inline JS, pulled into the page through
// the one C function that needs them (called once by the frame loop).
mergeInto(LibraryManager.library, {
  lh_web_runtime_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  lh_web_runtime_deps: function () {},
});
