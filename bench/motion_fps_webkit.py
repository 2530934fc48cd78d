#!/usr/bin/python3
"""The waves in motion in WebKitGTK (Debian's gir1.2-webkit2-4.1) under Xvfb:
frames drawn a second over five seconds, as the page draws them, and, for
comparison, with the phase's slider and text also written in every frame
(as the page did before). Each twice: as WebKit composites by default (with
OpenGL, which under Xvfb is Mesa's software rasteriser) and with its
accelerated compositing off (WebKit's own software drawing, as on a machine
without OpenGL). Chromium's figures (motion_fps.mjs) come first, from the
same run. Run by hand, on an idle machine:

  xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 bench/motion_fps_webkit.py [build-web/feldvista.html]
"""
import json
import pathlib
import subprocess
import sys

import gi

gi.require_version('Gtk', '3.0')
gi.require_version('WebKit2', '4.1')
from gi.repository import GLib, Gtk, WebKit2  # noqa: E402

FILE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else 'build-web/feldvista.html').resolve()
PAGE = FILE.as_uri()
SECONDS = 5
EVERY_FRAME = """
  const phase = document.getElementById('phase');
  const text = document.getElementById('PhaseValue');
  let n = 0;
  const touch = () => {
    n = (n + 1) % 360;
    phase.value = String(n);
    text.textContent = n + '\\u00b0';
    phase.setAttribute('aria-valuetext', String(n));
    requestAnimationFrame(touch);
  };
  requestAnimationFrame(touch);
"""
PROBE = """
(async () => {
  const wait = (ms) => new Promise((r) => setTimeout(r, ms));
  while (document.documentElement.dataset.state !== 'ready') await wait(50);
  document.getElementById('wave').click();
  while (performance.getEntriesByName('wave-frame').length === 0) await wait(50);
  await wait(500);
  %s
  performance.clearMeasures('wave-frame');
  const start = performance.now();
  await wait(%d);
  const drawn = performance.getEntriesByName('wave-frame').length;
  document.title = JSON.stringify({ drawn, seconds: (performance.now() - start) / 1000 });
})();
"""


def frames_a_second(extra, policy):
    window = Gtk.Window()
    window.set_default_size(1280, 900)
    view = WebKit2.WebView()
    if policy is not None:
        view.get_settings().set_hardware_acceleration_policy(policy)
    window.add(view)
    window.show_all()
    result = {}

    def loaded(v, event):
        if event == WebKit2.LoadEvent.FINISHED:
            v.evaluate_javascript(PROBE % (extra, SECONDS * 1000), -1, None, None, None, None, None)

    def titled(v, _):
        title = v.get_title() or ''
        if title.startswith('{'):
            r = json.loads(title)
            result['fps'] = round(r['drawn'] / r['seconds'], 1)
            Gtk.main_quit()

    view.connect('load-changed', loaded)
    view.connect('notify::title', titled)
    view.load_uri(PAGE + '#left=70&right=50&field')
    GLib.timeout_add_seconds(90, Gtk.main_quit)
    Gtk.main()
    window.destroy()
    return result.get('fps')


subprocess.run(['node', str(pathlib.Path(__file__).with_name('motion_fps.mjs')), str(FILE)], check=True)
for name, policy in [('as WebKit composites by default', None),
                     ('compositing off', WebKit2.HardwareAccelerationPolicy.NEVER)]:
    print(json.dumps({'webkitgtk': WebKit2.get_major_version() * 100 + WebKit2.get_minor_version(), 'mode': name,
                      'as drawn': frames_a_second('', policy),
                      'phase written every frame': frames_a_second(EVERY_FRAME, policy)}), flush=True)
