// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the game: loads the game's data into its folder, keeps the player's files in
// IndexedDB, passes keys, focus and full screen to the browser host (src/platform/host/web),
// shows the frames, plays the sound through Web Audio, offers screenshots for download, shows the
// game's messages over the canvas and, with ?replay=URL, replays a recording and says how it went.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const replayUrl = params.get('replay');
  const fast = params.get('fast') === '1';
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const soundNote = document.getElementById('sound-note');
  const download = document.getElementById('download');
  const replayResult = document.getElementById('replay-result');
  const stage = document.getElementById('stage');
  const kGame = '/game';
  const kHome = '/home/player';

  const onServer = new Set();  // large files listed in the game's folder, still on the server
  let lastErrorLine = '';
  let frame = null;
  let audio = null;
  let audioWanted = false;
  let runStarted = 0;
  const held = new Set();

  const brakmoor = {
    keys: [],          // {code, down} in the order they came
    windowEvents: [1], // the page is shown: the first activation
    firstFrameAt: 0,   // performance.now() of the first frame shown
    exitStatus: null,
    audioTap: { frames: 0, peak: 0, clipped: 0, heard: 0 },
    syncs: 0,          // saves of the player's files into IndexedDB so far

    showFrame(bytes, width, height) {
      if (!frame) frame = context.createImageData(width, height);
      frame.data.set(bytes);
      context.putImageData(frame, 0, 0);
      if (!brakmoor.firstFrameAt) {
        brakmoor.firstFrameAt = performance.now();
        document.getElementById('loading').style.display = 'none';
      }
    },
    setCursorVisible(visible) { canvas.style.cursor = visible ? 'default' : 'none'; },
    setAudioWanted(on) {
      audioWanted = !!on;
      if (!on && audio) { audio.close(); audio = null; }
      if (on && !audio) soundNote.style.display = '';
    },
    showMessage(caption, text) {
      document.getElementById('message-caption').textContent = caption;
      document.getElementById('message-text').textContent = text;
      document.getElementById('message').style.display = 'block';
      document.getElementById('loading').style.display = 'none';
    },
    ended(code) {
      brakmoor.exitStatus = code;
      saveFiles();
      if (replayUrl !== null) replayResult.textContent = replayResultText(code);
    },
    onServer(path) { return onServer.has(fullPath(path)); },
    async fetchLarge(path) {
      const full = fullPath(path);
      try {
        const response = await fetch('game' + full.substring(kGame.length));
        if (!response.ok) return false;
        Module.FS.writeFile(full, new Uint8Array(await response.arrayBuffer()));
        onServer.delete(full);
        return true;
      } catch (e) {
        return false;
      }
    },
  };

  function fullPath(path) {
    const cwd = Module.FS.cwd();
    return path.startsWith('/') ? path : (cwd === '/' ? '' : cwd) + '/' + path;
  }

  // The replay's result from the game's exit status and its last word on stderr.
  function replayResultText(code) {
    const line = lastErrorLine.replace(/^Brakmoor: /, '');
    const took = ' (' + ((performance.now() - runStarted) / 1000).toFixed(2) + ' s)';
    // 4: a recording cut short, matched up to its last whole frame.
    if (code === 0 || code === 4) return 'matched: ' + line + took;
    if (code === 3) {
      const at = line.indexOf('diverged at frame');
      return (at >= 0 ? line.substring(at) : 'diverged at frame ?: ' + line) + took;
    }
    return 'unreadable: ' + line;
  }

  // --- the player's files, kept in IndexedDB ---
  let saving = false;
  function saveFiles() {
    if (saving || !Module.FS) return;
    saving = true;
    Module.FS.syncfs(false, () => { saving = false; brakmoor.syncs++; });
  }

  // --- the frame's place on the page: whole multiples of the frame where they fit ---
  // The canvas holds the frame at its own size (set in index.html).
  function fitCanvas() {
    const width = stage.clientWidth, height = stage.clientHeight;
    const fw = canvas.width, fh = canvas.height;
    const scale = Math.min(Math.floor(width / fw), Math.floor(height / fh));
    let w, h;
    if (scale >= 1) { w = fw * scale; h = fh * scale; }
    else if (width * fh <= height * fw) { w = width; h = Math.max(1, Math.floor(width * fh / fw)); }
    else { h = height; w = Math.max(1, Math.floor(height * fw / fh)); }
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
  }
  window.addEventListener('resize', fitCanvas);
  fitCanvas();

  // --- full screen: Alt+Enter, F11 and the button ---
  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen().catch(() => {});
  }
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
  document.addEventListener('fullscreenchange', () => {
    brakmoor.windowEvents.push(document.fullscreenElement ? 5 : 4);
    fitCanvas();
  });

  // --- sound: Web Audio, started by the player's first key or click ---
  function startAudio() {
    if (!audioWanted || audio || !Module._brakmoor_web_audio_pull) return;
    audio = new AudioContext({ sampleRate: 44100 });
    const node = audio.createScriptProcessor(2048, 0, 2);
    const tap = brakmoor.audioTap;
    node.onaudioprocess = (event) => {
      const left = event.outputBuffer.getChannelData(0);
      const right = event.outputBuffer.getChannelData(1);
      const count = left.length;
      const at = Module._brakmoor_web_audio_pull(count) >> 1;
      const samples = Module.HEAP16;
      for (let i = 0; i < count; i++) {
        const l = samples[at + 2 * i], r = samples[at + 2 * i + 1];
        left[i] = l / 32768;
        right[i] = r / 32768;
        const loudest = Math.max(Math.abs(l), Math.abs(r));
        if (loudest > tap.peak) tap.peak = loudest;
        if (loudest >= 32767) tap.clipped++;
        if (loudest > 0) tap.heard++;
      }
      tap.frames += count;
    };
    node.connect(audio.destination);
    audio.resume();
    soundNote.style.display = 'none';
  }

  // --- keys: passed on by their place on the keyboard (KeyboardEvent.code) ---
  function onKey(event, down) {
    if (event.repeat) { event.preventDefault(); return; }
    if (down && (event.code === 'F11' || (event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter')))) {
      event.preventDefault();
      toggleFullscreen();
      return;
    }
    // The browser keeps its own shortcuts with Ctrl or Meta held (reload, close the tab);
    // every other key is the game's, and does not scroll or leave the page.
    if (!event.ctrlKey && !event.metaKey && event.code !== 'F5' && event.code !== 'F12') {
      event.preventDefault();
    }
    if (down) held.add(event.code); else held.delete(event.code);
    brakmoor.keys.push({ code: event.code, down: down });
    if (down) startAudio();
  }
  document.addEventListener('keydown', (e) => onKey(e, true));
  document.addEventListener('keyup', (e) => onKey(e, false));
  document.addEventListener('mousedown', startAudio);
  window.addEventListener('blur', () => {
    // Keys let go of in another window never come back here: every held key is released.
    for (const code of held) brakmoor.keys.push({ code: code, down: false });
    held.clear();
    brakmoor.windowEvents.push(2);
  });
  window.addEventListener('focus', () => brakmoor.windowEvents.push(1));
  window.addEventListener('pagehide', saveFiles);

  // --- screenshots: F1 writes ScrShot.bmp into the game's folder; the page offers it ---
  let shotTime = 0;
  function lookForScreenshot() {
    try {
      const stat = Module.FS.stat(kGame + '/ScrShot.bmp');
      if (stat.mtime.getTime() !== shotTime) {
        shotTime = stat.mtime.getTime();
        const bytes = Module.FS.readFile(kGame + '/ScrShot.bmp');
        if (download.href) URL.revokeObjectURL(download.href);
        download.href = URL.createObjectURL(new Blob([bytes], { type: 'image/bmp' }));
        download.style.display = 'inline';
      }
    } catch (e) { /* no screenshot yet */ }
  }

  // --- loading: the game's data into /game, the player's files from IndexedDB ---
  async function loadData() {
    const list = await (await fetch('files.json')).json();
    const early = list.filter((f) => !f.large);
    const total = early.reduce((sum, f) => sum + f.size, 0) || 1;
    let loaded = 0;
    const FS = Module.FS;
    for (const f of list) {
      const parts = f.path.split('/');
      let dir = kGame;
      for (const part of parts.slice(0, -1)) {
        dir += '/' + part;
        try { FS.mkdir(dir); } catch (e) { /* there already */ }
      }
      if (f.large) {
        FS.writeFile(kGame + '/' + f.path, new Uint8Array(0));
        onServer.add(kGame + '/' + f.path);
      }
    }
    // A file the server does not have stays missing: the game says so in its own words.
    await Promise.all(early.map(async (f) => {
      const response = await fetch('game/' + f.path);
      if (!response.ok) return;
      const bytes = new Uint8Array(await response.arrayBuffer());
      FS.writeFile(kGame + '/' + f.path, bytes);
      loaded += f.size;
      progress.value = loaded / total;
    }));
    if (replayUrl !== null) {
      try {
        const response = await fetch(replayUrl);
        if (response.ok) FS.writeFile('/replay.rec', new Uint8Array(await response.arrayBuffer()));
        else lastErrorLine = 'cannot fetch ' + replayUrl + ': HTTP ' + response.status;
      } catch (e) {
        lastErrorLine = 'cannot fetch ' + replayUrl;
      }
    }
  }

  function loadPlayerFiles() {
    const FS = Module.FS;
    try { FS.mkdir(kHome); } catch (e) { /* there already */ }
    FS.mount(FS.filesystems.IDBFS, {}, kHome);
    return new Promise((resolve) => FS.syncfs(true, () => resolve()));
  }

  window.Module = {
    brakmoor: brakmoor,
    arguments: replayUrl !== null ? ['--replay', '/replay.rec'].concat(fast ? ['--fast'] : []) : [],
    preRun: [() => {
      Module.FS.mkdir(kGame);
      Module.addRunDependency('brakmoor-data');
      Promise.all([loadData(), loadPlayerFiles()]).then(
        () => Module.removeRunDependency('brakmoor-data'),
        (e) => { status.textContent = 'The game could not be loaded: ' + e; });
    }],
    onRuntimeInitialized: () => {
      runStarted = performance.now();
      setInterval(() => { saveFiles(); lookForScreenshot(); }, 1000);
    },
    print: (text) => console.log(text),
    printErr: (text) => {
      console.warn(text);
      if (text.startsWith('Brakmoor: ')) lastErrorLine = text;
    },
    setStatus: (text) => { if (text) status.textContent = text; },
  };
})();
