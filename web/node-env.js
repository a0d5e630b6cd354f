// Under node the program sees the environment it was started with, as a
// native one does (emscripten's own is a fixed few variables), and the
// machine's fontconfig setup as the native program reads it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  Object.keys(process.env).forEach(function (name) { ENV[name] = process.env[name]; });
  if (!ENV['FONTCONFIG_FILE']) ENV['FONTCONFIG_FILE'] = '/etc/fonts/fonts.conf';
});
