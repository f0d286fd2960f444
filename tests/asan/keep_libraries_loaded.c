/* Preloaded into the sanitizer run of the real program: dlclose does
   nothing, so that the libraries SDL loads at run time (the X11 extensions,
   the GL driver) are still mapped when LeakSanitizer looks at the leaks at
   exit. A leak inside one then names its library and its suppression can
   match; once unloaded it would show only as an unknown module. */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
