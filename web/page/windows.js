// The engine's windows beside the main one (the floating text window, the
// settings dialog, the variable editor, the file dialog), each its own
// element over the page's picture, placed where the desktop would place it
// relative to the main window, with its own input. The main canvas is never
// drawn on by them.
'use strict';

class PageWindows {
  constructor(layer, stage, module) {
    this.layer = layer;
    this.stage = stage;
    this.module = module;
    this.windows = new Map();
    this.main = { x: 0, y: 0 };
    this.top = 10;
  }

  element(id, title) {
    let w = this.windows.get(id);
    if (w) return w;
    const frame = document.createElement('div');
    frame.className = 'side-window';
    frame.dataset.windowId = id;
    const bar = document.createElement('div');
    bar.className = 'side-title';
    const caption = document.createElement('span');
    const close = document.createElement('button');
    close.type = 'button';
    close.textContent = '×';
    close.title = 'Close';
    close.addEventListener('click', () => this.input(id, 3, 0, 0, 0));
    bar.append(caption, close);
    const canvas = document.createElement('canvas');
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    const at = (e) => {
      const box = canvas.getBoundingClientRect();
      const x = Math.floor((e.clientX - box.left) * canvas.width / box.width);
      const y = Math.floor((e.clientY - box.top) * canvas.height / box.height);
      return [x, y];
    };
    canvas.addEventListener('mousedown', (e) => {
      e.preventDefault();
      this.raise(id);
      this.input(id, 1, e.button, ...at(e));
    });
    canvas.addEventListener('mouseup', (e) => this.input(id, 2, e.button, ...at(e)));
    canvas.addEventListener('mousemove', (e) => this.input(id, 0, e.buttons & 1, ...at(e)));
    frame.append(bar, canvas);
    this.layer.appendChild(frame);
    w = { frame, bar, caption, canvas, context: canvas.getContext('2d') };
    this.windows.set(id, w);
    return w;
  }

  input(id, kind, button, x, y) {
    if (this.module._quenlow_page_input) this.module._quenlow_page_input(id, kind, button, x, y);
  }

  // Id 0 is the main window, which is the page's canvas.
  place(id, title, mainWindow, visible, x, y, w, h) {
    if (mainWindow) {
      this.main = { x, y };
      for (const win of this.windows.values()) this.position(win);
      return;
    }
    const win = this.element(id, title);
    win.caption.textContent = title;
    win.place = { x, y };
    if (win.canvas.width !== w || win.canvas.height !== h) {
      win.canvas.width = w;
      win.canvas.height = h;
    }
    win.frame.style.display = visible ? '' : 'none';
    if (visible) this.raise(id);
    this.position(win);
  }

  // Where the desktop would have it relative to the main window, but within
  // the page's stage: a desktop has room around the main window that a page
  // may not, and a window out of sight could not be reached.
  position(win) {
    if (!win.place) return;
    const layer = this.layer.getBoundingClientRect();
    const stage = this.stage.getBoundingClientRect();
    const scale = layer.width / this.layer.offsetWidth || 1;
    const within = (at, low, high, size) => Math.max(low, Math.min(at, high - size));
    const x = within(win.place.x - this.main.x, (stage.left - layer.left) / scale,
      (stage.right - layer.left) / scale, win.frame.offsetWidth);
    const y = within(win.place.y - this.main.y - win.bar.offsetHeight, (stage.top - layer.top) / scale,
      (stage.bottom - layer.top) / scale, win.frame.offsetHeight);
    win.frame.style.left = x + 'px';
    win.frame.style.top = y + 'px';
  }

  // After the page's picture was scaled or the page resized.
  reposition() {
    for (const win of this.windows.values()) this.position(win);
  }

  paint(id, rgba, x, y, w, h) {
    const win = this.windows.get(id);
    if (!win || w <= 0 || h <= 0) return;
    win.context.putImageData(new ImageData(new Uint8ClampedArray(rgba), w, h), x, y);
  }

  raise(id) {
    const win = this.windows.get(id);
    if (win) win.frame.style.zIndex = String(++this.top);
  }

  close(id) {
    const win = this.windows.get(id);
    if (!win) return;
    win.frame.remove();
    this.windows.delete(id);
  }

  // What the page's tests look at.
  visible() {
    return [...this.windows.entries()].filter(([, w]) => w.frame.style.display !== 'none').map(([id, w]) => ({
      id, title: w.caption.textContent, width: w.canvas.width, height: w.canvas.height,
    }));
  }
}
window.PageWindows = PageWindows;
