// The page around the program: one 4:3 screen that shows either the picture
// of mode 13h or the 80 x 25 text console, keys and taps into one keyboard
// buffer, full screen, and the address's query handed over as the arguments.
// The program calls the functions of `nordaxPage` (page.cpp); the page gives
// the program its turns.
var nordaxPage = (function () {
  'use strict';
  const WIDTH = 320;
  const HEIGHT = 200;
  const COLUMNS = 80;
  const ROWS = 25;
  const ENTER = 13;

  const root = document.documentElement;
  const stage = document.getElementById('stage');
  const screen = document.getElementById('screen');
  const display = document.getElementById('display');
  const consoleBox = document.getElementById('console');
  const textDisplay = document.getElementById('textdisplay');
  const text = document.getElementById('text');
  const about = document.getElementById('about');
  const fullscreenButton = document.getElementById('fullscreen');
  const timelineBox = document.getElementById('timeline');
  const playButton = document.getElementById('play');
  const previousButton = document.getElementById('previous');
  const nextButton = document.getElementById('next');
  const slider = document.getElementById('seek');
  const marksBox = document.getElementById('marks');
  const positionLink = document.getElementById('position');
  const againButton = document.getElementById('again');
  const keyButton = document.getElementById('key');
  const aboutText = about.textContent;

  // ---- The picture ------------------------------------------------------

  // The newest tick's picture in its own 320 x 200 pixels. The screen shows
  // it enlarged: by whole pixels to just cover the screen's size, then
  // smoothly down to it, so only where two pixels meet is anything blended,
  // and at whole multiples nothing is.
  const picture = document.createElement('canvas');
  picture.width = WIDTH;
  picture.height = HEIGHT;
  const pictureContext = picture.getContext('2d');
  const image = pictureContext.createImageData(WIDTH, HEIGHT);
  const rgba = new Uint32Array(image.data.buffer);  // little-endian: 0xAABBGGRR
  const colours = new Uint32Array(256);
  const sharp = document.createElement('canvas');

  const tickPixels = new Uint8Array(WIDTH * HEIGHT);
  const tickPalette = new Uint8Array(768);
  let pending = false;  // a tick's picture not yet drawn

  // A 6-bit component in 8 bits, as the recorded pictures show it.
  function component8(c) {
    return Math.floor((c * 255 + 31) / 63);
  }

  function compose() {
    for (let i = 0; i < 256; i++) {
      const r = component8(tickPalette[3 * i]);
      const g = component8(tickPalette[3 * i + 1]);
      const b = component8(tickPalette[3 * i + 2]);
      colours[i] = (0xff000000 | (b << 16) | (g << 8) | r) >>> 0;
    }
    for (let p = 0; p < rgba.length; p++) rgba[p] = colours[tickPixels[p]];
    pictureContext.putImageData(image, 0, 0);
  }

  // Draws `source` (the picture, or the text screen) over `target`.
  function drawOnto(source, target) {
    const w = target.width;
    const h = target.height;
    const context = target.getContext('2d');
    if (w % source.width === 0 && h % source.height === 0) {
      context.imageSmoothingEnabled = false;
      context.drawImage(source, 0, 0, w, h);
      return;
    }
    const sw = source.width * Math.ceil(w / source.width);
    const sh = source.height * Math.ceil(h / source.height);
    if (sharp.width !== sw || sharp.height !== sh) {
      sharp.width = sw;
      sharp.height = sh;
    }
    const sharpContext = sharp.getContext('2d');
    sharpContext.imageSmoothingEnabled = false;
    sharpContext.drawImage(source, 0, 0, sw, sh);
    context.imageSmoothingEnabled = true;
    context.drawImage(sharp, 0, 0, w, h);
  }

  // ---- The picture on the GPU -------------------------------------------

  // Where WebGL 2 is, the screen is drawn by it: the 320 x 200 bytes and the
  // palette as textures, the palette looked up and the sharp scaling done
  // per pixel in a shader (the whole enlargement that covers the screen,
  // then a bilinear step down to it, as the 2D path draws it). Elsewhere
  // the 2D path: the palette looked up here, two canvas scalings.
  const GL_VERTICES = `#version 300 es
    in vec2 corner;
    void main() { gl_Position = vec4(corner, 0.0, 1.0); }`;
  const GL_PIXELS = `#version 300 es
    precision highp float;
    precision highp int;
    uniform highp usampler2D pixels;
    uniform sampler2D palette;
    uniform vec2 target;
    out vec4 colour;
    const vec2 SOURCE = vec2(320.0, 200.0);
    vec3 shown(vec2 enlarged, vec2 whole) {
      ivec2 p = ivec2(floor(clamp(enlarged, vec2(0.0), SOURCE * whole - 1.0) / whole));
      uint index = texelFetch(pixels, p, 0).r;
      return texelFetch(palette, ivec2(int(index), 0), 0).rgb;
    }
    void main() {
      vec2 whole = ceil(target / SOURCE);
      vec2 at = vec2(gl_FragCoord.x, target.y - gl_FragCoord.y);
      vec2 e = at * SOURCE * whole / target - 0.5;
      vec2 base = floor(e);
      vec2 f = e - base;
      vec3 top = mix(shown(base, whole), shown(base + vec2(1.0, 0.0), whole), f.x);
      vec3 bottom = mix(shown(base + vec2(0.0, 1.0), whole), shown(base + vec2(1.0, 1.0), whole), f.x);
      colour = vec4(mix(top, bottom, f.y), 1.0);
    }`;

  // A WebGL drawn by the processor (SwiftShader, llvmpipe) costs the main
  // thread more than the 2D path: that is taken then, unless a test asks
  // for WebGL all the same (window.nordaxWebGl = 'always').
  function softwareGl(gl) {
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    const renderer = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
    return /SwiftShader|llvmpipe|softpipe|Software/i.test(renderer);
  }

  function makeGlView(canvas) {
    // Asked of a canvas of its own: one that had a WebGL context can never
    // have a 2D one.
    const probe = document.createElement('canvas').getContext('webgl2');
    if (!probe || (window.nordaxWebGl !== 'always' && softwareGl(probe))) return null;
    const lose = probe.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    const gl = canvas.getContext('webgl2', {
      alpha: false, antialias: false, depth: false, stencil: false, preserveDrawingBuffer: true,
    });
    if (!gl) return null;
    function shader(type, source) {
      const s = gl.createShader(type);
      gl.shaderSource(s, source);
      gl.compileShader(s);
      return gl.getShaderParameter(s, gl.COMPILE_STATUS) ? s : null;
    }
    const vertices = shader(gl.VERTEX_SHADER, GL_VERTICES);
    const fragments = shader(gl.FRAGMENT_SHADER, GL_PIXELS);
    if (!vertices || !fragments) return null;
    const program = gl.createProgram();
    gl.attachShader(program, vertices);
    gl.attachShader(program, fragments);
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return null;
    gl.useProgram(program);
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
    const corner = gl.getAttribLocation(program, 'corner');
    gl.enableVertexAttribArray(corner);
    gl.vertexAttribPointer(corner, 2, gl.FLOAT, false, 0, 0);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
    function texture(unit, internal, format, type, width, height) {
      const t = gl.createTexture();
      gl.activeTexture(gl.TEXTURE0 + unit);
      gl.bindTexture(gl.TEXTURE_2D, t);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
      gl.texImage2D(gl.TEXTURE_2D, 0, internal, width, height, 0, format, type, null);
      return t;
    }
    const pixelsTexture = texture(0, gl.R8UI, gl.RED_INTEGER, gl.UNSIGNED_BYTE, WIDTH, HEIGHT);
    const paletteTexture = texture(1, gl.RGBA8, gl.RGBA, gl.UNSIGNED_BYTE, 256, 1);
    gl.uniform1i(gl.getUniformLocation(program, 'pixels'), 0);
    gl.uniform1i(gl.getUniformLocation(program, 'palette'), 1);
    const target = gl.getUniformLocation(program, 'target');
    const paletteBytes = new Uint8Array(1024);
    return {
      draw(pixels, palette) {
        for (let i = 0; i < 256; i++) {
          paletteBytes[4 * i] = component8(palette[3 * i]);
          paletteBytes[4 * i + 1] = component8(palette[3 * i + 1]);
          paletteBytes[4 * i + 2] = component8(palette[3 * i + 2]);
          paletteBytes[4 * i + 3] = 255;
        }
        gl.activeTexture(gl.TEXTURE0);
        gl.bindTexture(gl.TEXTURE_2D, pixelsTexture);
        gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, WIDTH, HEIGHT, gl.RED_INTEGER, gl.UNSIGNED_BYTE,
                         pixels);
        gl.activeTexture(gl.TEXTURE1);
        gl.bindTexture(gl.TEXTURE_2D, paletteTexture);
        gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, 256, 1, gl.RGBA, gl.UNSIGNED_BYTE, paletteBytes);
        gl.viewport(0, 0, canvas.width, canvas.height);
        gl.uniform2f(target, canvas.width, canvas.height);
        gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
      },
      // The screen's pixels, RGBA from the top row down.
      read() {
        const w = canvas.width;
        const h = canvas.height;
        const bottomUp = new Uint8Array(w * h * 4);
        gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, bottomUp);
        const rows = new Uint8Array(w * h * 4);
        for (let y = 0; y < h; y++) {
          rows.set(bottomUp.subarray((h - 1 - y) * w * 4, (h - y) * w * 4), y * w * 4);
        }
        return rows;
      },
    };
  }
  const glView = makeGlView(display);
  root.dataset.drawing = glView ? 'webgl' : '2d';
  let drawnPictures = 0;  // for the benchmark: pictures drawn so far
  let frameOnScreen = -1;  // for a test: the frame on screen

  // The picture; the text screen is drawn when it changes, and both when
  // the screen's size does.
  function draw() {
    if (glView) {
      glView.draw(tickPixels, tickPalette);
    } else {
      compose();
      drawOnto(picture, display);
    }
  }

  // ---- The text screen ----------------------------------------------------

  // The text mode as the monitor shows it, 640 x 400 in the console font,
  // drawn by the program; the console's text is kept besides, unseen, for
  // screen readers (and shown itself for a message the program ends with).
  const textCanvas = document.createElement('canvas');
  textCanvas.width = 640;
  textCanvas.height = 400;
  const textContext = textCanvas.getContext('2d');
  const textImage = textContext.createImageData(640, 400);
  const textRgba = new Uint32Array(textImage.data.buffer);

  function present() {
    if (!pending) return;
    pending = false;
    draw();
    drawnPictures++;
  }

  // The show's turns: each animation frame steps it to the ticks that have
  // fallen due; while it runs ahead it asks for the next turn at once.
  function turn() {
    const visible = document.visibilityState === 'visible' ? 1 : 0;
    const next = Module['_nordax_page_turn'](performance.now(), visible);
    present();
    if (next === 0) requestAnimationFrame(turn);
    else if (next === 1) setTimeout(turn, 0);
  }

  // ---- The text console -------------------------------------------------

  const lines = [];  // written since the last mode switch, the oldest scrolled off
  let typed = '';    // the line being typed, where the cursor is
  let cursorShown = true;
  const cursor = document.createElement('span');
  cursor.id = 'cursor';
  cursor.textContent = '_';

  function showConsole() {
    while (lines.length > ROWS - 1) lines.shift();
    text.textContent = lines.map((line) => line + '\n').join('') + typed;
    if (cursorShown) text.append(cursor);
  }

  // ---- The screen's size ------------------------------------------------

  const measure = document.createElement('canvas').getContext('2d');

  // The largest 4:3 box in whole device pixels that fits the stage, centred.
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const box = stage.getBoundingClientRect();
    const availableW = Math.floor(box.width * ratio);
    const availableH = Math.floor(box.height * ratio);
    let w = availableW;
    let h = availableH;
    if (w * 3 <= h * 4) {
      h = Math.floor((w * 3) / 4);
    } else {
      w = Math.floor((h * 4) / 3);
    }
    screen.style.left = Math.floor((availableW - w) / 2) / ratio + 'px';
    screen.style.top = Math.floor((availableH - h) / 2) / ratio + 'px';
    screen.style.width = w / ratio + 'px';
    screen.style.height = h / ratio + 'px';
    // The slider spans the picture's width, as in video players.
    timelineBox.style.width = w / ratio + 'px';
    if (w > 0 && h > 0 && (display.width !== w || display.height !== h)) {
      display.width = w;
      display.height = h;
      textDisplay.width = w;
      textDisplay.height = h;
      draw();
      drawOnto(textCanvas, textDisplay);
    }
    fitConsole(w / ratio, h / ratio);
  }

  // 25 rows fill the screen's height; the letters are narrowed (or widened)
  // so that 80 columns fill its width, as on a text screen.
  function fitConsole(w, h) {
    const row = h / ROWS;
    const size = row * 0.875;
    text.style.fontSize = size + 'px';
    text.style.lineHeight = row + 'px';
    measure.font = size + 'px ' + getComputedStyle(text).fontFamily;
    const advance = measure.measureText('M').width;
    if (advance > 0) text.style.transform = 'scaleX(' + w / COLUMNS / advance + ')';
  }

  // ---- Keys, taps and full screen ---------------------------------------

  const keys = [];  // the keyboard buffer, as the bytes a PC keyboard gives
  let running = true;

  const MODIFIERS = new Set([
    'Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'Super', 'Hyper', 'Fn', 'FnLock',
    'CapsLock', 'NumLock', 'ScrollLock', 'Symbol', 'SymbolLock', 'Dead',
  ]);

  // The browser's own keys: reload, full screen, its tools, and Ctrl or Cmd
  // with a key (zoom, find, a new tab). They are the browser's, not the show's.
  const BROWSER_KEYS = new Set(['F5', 'F11', 'F12']);

  // The byte a PC keyboard gives for this key; null for a modifier alone and
  // for the browser's own keys.
  function pcKey(event) {
    const key = event.key;
    if (MODIFIERS.has(key) || BROWSER_KEYS.has(key)) return null;
    if (event.ctrlKey || event.metaKey) return null;
    if (key === 'Enter') return ENTER;
    if (key === 'Escape') return 27;
    if (key === 'Backspace') return 8;
    if (key === 'Tab') return 9;
    if (event.altKey) return 0;
    if ([...key].length !== 1) return 0;  // arrows, function keys and the like
    const c = key.codePointAt(0);
    return c < 128 ? c : 0;
  }

  function isFullscreen() {
    return Boolean(document.fullscreenElement || document.webkitFullscreenElement);
  }

  function toggleFullscreen() {
    const request = isFullscreen()
      ? (document.exitFullscreen || document.webkitExitFullscreen).call(document)
      : (stage.requestFullscreen || stage.webkitRequestFullscreen).call(stage);
    if (request && request.catch) request.catch(() => {});
  }

  const controlsKnown = () => !timelineBox.hidden && root.dataset.state !== 'ended';
  const plain = (event) => !event.ctrlKey && !event.metaKey && !event.altKey;

  // The page's own keys, as in video players: Tab and Shift+Tab move between
  // the controls; Space and Enter on a focused control are that control's,
  // as are the arrows on the slider; Space (elsewhere) and K pause and play;
  // while paused the left and right arrows step a frame. Every other key is
  // the show's, and aborts it as on the PC; a show held reads none.
  function pageKey(event) {
    const target = event.target instanceof Element ? event.target : null;
    const control = target && target.closest('button, input, a');
    const onSlider = target === slider;
    if (event.key === 'Tab') return true;
    if (control && (event.key === 'Enter' || (event.key === ' ' && !onSlider))) return true;
    if (onSlider && event.key.startsWith('Arrow')) return true;
    if (!controlsKnown() || !plain(event)) return false;
    if (event.key === ' ' || event.key === 'k' || event.key === 'K') {
      event.preventDefault();
      if (!event.repeat) playButton.click();
      return true;
    }
    if (root.dataset.state === 'held' && (event.key === 'ArrowLeft' || event.key === 'ArrowRight')) {
      event.preventDefault();
      (event.key === 'ArrowLeft' ? previousButton : nextButton).click();
      return true;
    }
    return false;
  }

  window.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && event.altKey) {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
      return;
    }
    if (pageKey(event)) return;
    if (!running || root.dataset.state !== 'playing') return;
    const key = pcKey(event);
    if (key === null) return;
    keys.push(key);
    // Keys the browser would act on itself (scrolling, focus) are the show's.
    event.preventDefault();
  });

  // A tap on a touch screen shows the controls, as video players do, for a
  // few seconds after the last; the show's key there is a control of its
  // own (Enter), so that the show never ends by chance. A click with the
  // mouse is the show's Enter, as ever.
  const CONTROLS_SHOWN_MS = 4000;
  let controlsTimer = 0;
  function showControlsForAWhile() {
    root.dataset.controls = 'shown';
    clearTimeout(controlsTimer);
    controlsTimer = setTimeout(() => { root.dataset.controls = 'hidden'; }, CONTROLS_SHOWN_MS);
  }
  screen.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'mouse') {
      showControlsForAWhile();
      return;
    }
    if (!running || event.button !== 0) return;
    event.preventDefault();
    keys.push(ENTER);
  });
  for (const control of [timelineBox, keyButton]) {
    control.addEventListener('pointerdown', showControlsForAWhile);
  }
  keyButton.addEventListener('click', () => {
    if (running) keys.push(ENTER);
  });

  if (!stage.requestFullscreen && !stage.webkitRequestFullscreen) fullscreenButton.hidden = true;
  fullscreenButton.addEventListener('click', () => {
    fullscreenButton.blur();
    toggleFullscreen();
  });

  // ---- The timeline -------------------------------------------------------

  // The show's time as minutes, seconds and hundredths.
  function clockTime(us) {
    const hundredths = Math.floor(us / 10000);
    const seconds = Math.floor(hundredths / 100);
    const minutes = Math.floor(seconds / 60);
    return minutes + ':' + String(seconds % 60).padStart(2, '0') + '.' +
      String(hundredths % 100).padStart(2, '0');
  }

  // The address that opens the page held at `frame`, with the rest of its query.
  function linkTo(frame) {
    const query = new URLSearchParams(location.search);
    query.set('stop', String(frame));
    return '?' + query.toString();
  }

  function call(name, ...args) {
    const result = Module['_nordax_page_' + name](...args);
    present();
    return result;
  }

  playButton.addEventListener('click', () => {
    if (root.dataset.state === 'playing') call('hold');
    else if (root.dataset.state === 'held') call('play', performance.now());
  });
  previousButton.addEventListener('click', () => call('previous_frame'));
  nextButton.addEventListener('click', () => call('next_frame'));
  // Moving the slider holds the show and shows the frame it points at.
  slider.addEventListener('input', () => {
    if (root.dataset.state === 'playing') call('hold');
    call('seek', Number(slider.value));
  });
  againButton.addEventListener('click', () => {
    if (!call('play_again')) return;
    againButton.hidden = true;
    running = true;
    cursorShown = true;
    about.textContent = aboutText;
    delete root.dataset.exit;
    frameOnScreen = -1;
    keepAwake();
    requestAnimationFrame(turn);
  });

  let shownFrame = 0;  // the last frame the position named

  function showControls(state) {
    const held = state === 'held';
    playButton.textContent = held ? 'Play' : 'Pause';
    playButton.disabled = state === 'ended';
    previousButton.disabled = !held;
    nextButton.disabled = !held;
    slider.disabled = state === 'ended';
  }

  // ---- The screen kept awake ---------------------------------------------

  // A phone would dim and lock its screen in the middle of the show: hold a
  // screen wake lock while it plays, where the browser has one. The browser
  // lets it go whenever the page is hidden, so it is asked for again when
  // the page comes back into view.
  let wakeLock = null;
  let askingForWakeLock = false;

  function keepAwake() {
    if (!running || wakeLock || askingForWakeLock || !navigator.wakeLock) return;
    if (document.visibilityState !== 'visible') return;
    askingForWakeLock = true;
    navigator.wakeLock.request('screen').then(
      (lock) => {
        askingForWakeLock = false;
        if (!running) {
          lock.release().catch(() => {});
          return;
        }
        wakeLock = lock;
        lock.addEventListener('release', () => {
          if (wakeLock === lock) wakeLock = null;
        });
      },
      () => {
        askingForWakeLock = false;  // refused (a power saver, a policy): the show plays on
      });
  }

  function letSleep() {
    if (!wakeLock) return;
    const lock = wakeLock;
    wakeLock = null;
    lock.release().catch(() => {});
  }

  document.addEventListener('visibilitychange', keepAwake);

  new ResizeObserver(layout).observe(stage);
  window.addEventListener('resize', layout);

  layout();
  showConsole();
  Module['postRun'] = [() => requestAnimationFrame(turn)];
  keepAwake();
  root.dataset.state = 'playing';

  return {
    picture(frame, pixels, palette) {
      tickPixels.set(pixels);
      tickPalette.set(palette);
      pending = true;
      // For a test (an attribute would make the browser look at the
      // page's styles again at every tick).
      frameOnScreen = frame;
    },
    held(frame) {
      present();
      root.dataset.frame = String(frame);
      root.dataset.state = 'held';
      showControls('held');
    },
    playing() {
      delete root.dataset.frame;
      root.dataset.state = 'playing';
      showControls('playing');
    },
    position(frame, act, timeUs) {
      const at = 'act ' + act + ', ' + clockTime(timeUs);
      if (frame >= 0) shownFrame = frame;
      if (frame >= 0) slider.value = String(frame);
      if (frame >= 0) slider.setAttribute('aria-valuetext', 'frame ' + frame + ', ' + at);
      positionLink.textContent = at;
      positionLink.href = linkTo(Math.max(frame, 0));
    },
    timeline(first, last, marks) {
      slider.min = String(first);
      slider.max = String(last);
      slider.value = String(shownFrame);
      marksBox.replaceChildren(...marks.map(({ frame, act }) => {
        const mark = document.createElement('span');
        mark.className = 'mark';
        mark.style.left = (100 * (frame - first)) / Math.max(1, last - first) + '%';
        mark.title = 'act ' + act;
        mark.dataset.act = String(act);
        return mark;
      }));
      timelineBox.hidden = false;
      root.dataset.timeline = 'known';
    },
    textMode() {
      lines.length = 0;
      typed = '';
      display.hidden = true;
      consoleBox.hidden = false;
      showConsole();
    },
    textScreen(xrgb) {
      for (let p = 0; p < textRgba.length; p++) {
        const c = xrgb[p];
        textRgba[p] = (0xff000000 | ((c & 0xff) << 16) | (c & 0xff00) | ((c >>> 16) & 0xff)) >>> 0;
      }
      textContext.putImageData(textImage, 0, 0);
      consoleBox.classList.add('drawn');
      drawOnto(textCanvas, textDisplay);
    },
    readingLine() {
      about.textContent = 'Enter (or the Enter button) ends the show.';
    },
    graphicsMode() {
      // The mode set clears screen memory: black until the first tick.
      tickPixels.fill(0);
      tickPalette.fill(0);
      pending = true;
      present();
      consoleBox.hidden = true;
      display.hidden = false;
    },
    writeLine(line) {
      lines.push(typed + line);
      typed = '';
      showConsole();
    },
    textColour(red, green, blue) {
      consoleBox.style.color = 'rgb(' + red + ',' + green + ',' + blue + ')';
    },
    echo(c) {
      typed += c;
      showConsole();
    },
    echoBackspace() {
      typed = typed.slice(0, -1);
      showConsole();
    },
    echoEnd() {
      lines.push(typed);
      typed = '';
      showConsole();
    },
    takeKey() {
      return keys.length > 0 ? keys.shift() : -1;
    },
    ended(code, message) {
      running = false;
      letSleep();
      cursorShown = false;
      if (message) {
        display.hidden = true;
        consoleBox.hidden = false;
        consoleBox.classList.remove('drawn');  // the message as text
        lines.push(message);
      }
      showConsole();
      about.textContent = 'The show has ended.';
      root.dataset.exit = String(code);
      root.dataset.state = 'ended';
      showControls('ended');
      againButton.hidden = code === 2;  // a query that cannot be played plays no better again
    },
    // For a test: the picture as the page holds it, 320 x 200; the screen
    // as shown, RGBA, row by row; the text screen, 640 x 400.
    composedPicture() {
      compose();
      return picture;
    },
    screenPixels() {
      if (glView) return glView.read();
      return display.getContext('2d').getImageData(0, 0, display.width, display.height).data;
    },
    drawnPictures: () => drawnPictures,
    shownFrame: () => frameOnScreen,
    textCanvas,
  };
})();

// The query's name=value pairs are the program's arguments.
Module['arguments'] = Array.from(new URLSearchParams(location.search), ([name, value]) =>
  name + '=' + value);
Module['onAbort'] = (what) => nordaxPage.ended(1, 'nordax: the program failed (' + what + ')');
