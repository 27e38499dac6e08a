// SPDX-License-Identifier: GPL-3.0-or-later
// The remote page: shows the panel's state as the server sends it and sends
// the user's taps as commands; the panel decides, and says what it refuses.
'use strict';

const STEPS = {1: 10, 2: 100, 3: 1000, 4: 10000, 5: 100000, 6: 1000000, 7: 10000000};
const PENDING_MS = 1000;

let socket = null;
let state = null;
let limits = {min: 10000, max: 30000000};
let chosenCell = 3;
let pending = null; // {frequency, until}: a step sent, not yet reported
let refusalTimer = 0;

const $ = (id) => document.getElementById(id);

function send(command) {
  if (socket && socket.readyState === WebSocket.OPEN)
    socket.send(JSON.stringify(command));
}

function cellTexts(hertz) {
  const text = String(hertz).padStart(8, ' ');
  return text.length > 8 ? '-------' : text.slice(0, 7);
}

function shownFrequency() {
  return pending ? pending.frequency : (state ? state.frequency : 0);
}

function renderDigits() {
  if (!state)
    return;
  const texts = pending ? cellTexts(pending.frequency) : state.digits;
  for (let cell = 1; cell <= 7; ++cell) {
    const button = $('digit' + cell);
    button.textContent = texts[7 - cell];
    button.classList.toggle('chosen', cell === chosenCell);
  }
  $('digits').classList.toggle('pending', pending !== null);
}

function setPressed(button, on) {
  button.setAttribute('aria-pressed', on ? 'true' : 'false');
}

function renderChoices(box, chosen) {
  for (const button of box.children)
    setPressed(button, Number(button.dataset.value) === chosen);
}

function renderState() {
  $('status').textContent = state.status || '';
  setPressed($('set'), state.set);
  setPressed($('scan'), state.scan);
  setPressed($('mscan'), state.mscan);
  renderChoices($('modes'), state.mode);
  renderChoices($('bandwidths'), state.bandwidth);
  $('range').value = String(state.range);
  $('group').value = String(state.group);
  renderDigits();
}

function buildChoices(box, names, op) {
  box.textContent = '';
  names.forEach((name, value) => {
    const button = document.createElement('button');
    button.textContent = name;
    button.dataset.value = String(value);
    button.id = op + '-' + value;
    button.addEventListener('click', () => send({op, value}));
    box.appendChild(button);
  });
}

function fillSelect(select, names) {
  select.textContent = '';
  const none = document.createElement('option');
  none.value = '-1';
  none.textContent = '—';
  select.appendChild(none);
  names.forEach((name, row) => {
    const option = document.createElement('option');
    option.value = String(row);
    option.textContent = name;
    select.appendChild(option);
  });
}

function fillList(list, items, onTap, emptyText) {
  list.textContent = '';
  if (items.length === 0) {
    const li = document.createElement('li');
    li.className = 'empty';
    li.textContent = emptyText;
    list.appendChild(li);
    return;
  }
  items.forEach((text, row) => {
    const li = document.createElement('li');
    li.textContent = text;
    li.dataset.row = String(row);
    li.addEventListener('click', () => onTap(row));
    list.appendChild(li);
  });
}

function renderLists(lists) {
  fillList($('memories'), lists.memories, (row) => send({op: 'recall', row, label: lists.memories[row]}),
           'メモリーはありません');
  fillSelect($('range'), lists.ranges);
  fillSelect($('group'), lists.groups);
  if (state)
    renderState();
}

function renderOnAir(rows) {
  const texts = rows.map((r) => `${r.khz} kHz  ${r.station}  ${r.time}  ${r.language}`);
  fillList($('onair'), texts, (row) => send({op: 'onair', row}), '放送中の番組はありません');
}

function showRefusal(text) {
  const box = $('refusal');
  box.textContent = text;
  box.hidden = false;
  clearTimeout(refusalTimer);
  refusalTimer = setTimeout(() => { box.hidden = true; }, 4000);
}

function step(cell, direction) {
  if (!state)
    return;
  const from = shownFrequency();
  const next = Math.min(limits.max, Math.max(limits.min, from + direction * STEPS[cell]));
  send({op: 'step', cell, direction, from});
  pending = {frequency: next, until: Date.now() + PENDING_MS};
  renderDigits();
}

function receive(message) {
  switch (message.type) {
  case 'hello':
    limits = {min: message.min, max: message.max};
    buildChoices($('modes'), message.modes, 'mode');
    buildChoices($('bandwidths'), message.bandwidths, 'bandwidth');
    break;
  case 'state':
    if (pending && (message.frequency === pending.frequency || Date.now() > pending.until))
      pending = null;
    state = message;
    renderState();
    break;
  case 'lists':
    renderLists(message);
    break;
  case 'onair':
    renderOnAir(message.rows);
    break;
  case 'refused':
    pending = null;
    renderDigits();
    showRefusal(message.text);
    break;
  case 'ask':
    if (window.confirm(message.question))
      send(message.command);
    break;
  }
}

function connect() {
  const scheme = location.protocol === 'https:' ? 'wss://' : 'ws://';
  socket = new WebSocket(scheme + location.host + '/ws');
  socket.addEventListener('message', (event) => receive(JSON.parse(event.data)));
  socket.addEventListener('close', () => {
    $('status').textContent = 'パネルとの接続が切れました';
    document.body.classList.add('closed');
    setTimeout(() => location.reload(), 3000);
  });
}

// A vertical swipe over the digits steps the digit it started on: one step
// for every 30 pixels, upward raising.
function watchSwipes() {
  const digits = $('digits');
  let start = null;
  digits.addEventListener('pointerdown', (event) => {
    const cell = Number(event.target.dataset.cell);
    if (cell)
      start = {cell, y: event.clientY, done: 0};
  });
  digits.addEventListener('pointermove', (event) => {
    if (!start)
      return;
    const steps = Math.trunc((start.y - event.clientY) / 30);
    while (start.done < steps) { ++start.done; step(start.cell, 1); }
    while (start.done > steps) { --start.done; step(start.cell, -1); }
  });
  const end = () => { start = null; };
  digits.addEventListener('pointerup', end);
  digits.addEventListener('pointercancel', end);
}

// The step buttons act on the press itself: quick repeated taps each step
// (a browser may make no click of a tap that follows another at once); a
// click without a pointer (the keyboard) steps too.
function onPress(button, action) {
  button.addEventListener('pointerdown', (event) => {
    if (event.button === 0) {
      event.preventDefault();
      action();
    }
  });
  button.addEventListener('click', (event) => { if (event.detail === 0) action(); });
}

function wire() {
  for (let cell = 1; cell <= 7; ++cell) {
    $('digit' + cell).addEventListener('click', () => { chosenCell = cell; renderDigits(); });
  }
  onPress($('up'), () => step(chosenCell, 1));
  onPress($('down'), () => step(chosenCell, -1));
  $('set').addEventListener('click', () => send({op: 'set', on: !(state && state.set)}));
  $('scan').addEventListener('click', () => send({op: 'scan', on: !(state && state.scan),
                                                  row: Number($('range').value)}));
  $('mscan').addEventListener('click', () => send({op: 'mscan', on: !(state && state.mscan),
                                                   row: Number($('group').value)}));
  $('mw').addEventListener('click', () => send({op: 'mw', label: $('mw-label').value}));
  watchSwipes();
  connect();
}

document.addEventListener('DOMContentLoaded', wire);
