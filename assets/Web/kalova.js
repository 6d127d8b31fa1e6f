// The page a browser plays a Kalova match on. The host decides everything:
// the page shows the views it sends and sends back only what the player
// gave (a name, readiness, an option or the digits typed).
"use strict";

const PROTOCOL = 1;
const MODES = ["choice", "input", "truefalse", "compare", "memorize"];
const SHAPES = ["Circle", "Square", "Triangle", "Diamond", "Star", "Plus"];
const $ = (id) => document.getElementById(id);

const state = {
  lang: localStorage.getItem("kalova.lang") || ((navigator.language || "en").toLowerCase().startsWith("id") ? "id" : "en"),
  token: localStorage.getItem("kalova.token") || "",
  name: localStorage.getItem("kalova.name") || "",
  socket: null,
  joined: false,   // the host took us: a lost connection is tried again
  retries: 0,
  view: null,      // the last view the host sent
  typed: "",
  spokenQuestion: 0,
  asked: false,    // the player pressed Join on this page
};

function T(key) {
  return (TEXTS[state.lang] && TEXTS[state.lang][key]) || TEXTS.en[key] || key;
}

// ------------------------------------------------------------------ texts

// Every word the page shows by itself; T("...") calls below name each key, so the build exports them.
const STATIC_TEXTS = () => ({
  menu_multi: T("menu_multi"), browser_your_name: T("browser_your_name"), join: T("join"),
  player_rank: T("player_rank"), browser_read_aloud: T("browser_read_aloud"),
});

function applyTexts() {
  document.documentElement.lang = state.lang;
  const texts = STATIC_TEXTS();
  for (const el of document.querySelectorAll("[data-text]")) el.textContent = texts[el.dataset.text] || "";
  $("language").textContent = state.lang === "id" ? "EN" : "ID";
  $("language").setAttribute("aria-label", T("browser_language"));
  if (state.view) show(state.view);
}

$("language").addEventListener("click", () => {
  state.lang = state.lang === "id" ? "en" : "id";
  localStorage.setItem("kalova.lang", state.lang);
  applyTexts();
});

// ------------------------------------------------------------------ speech

const readAloud = $("readAloud");
readAloud.checked = localStorage.getItem("kalova.readAloud") === "1";
if (!("speechSynthesis" in window)) readAloud.parentElement.hidden = true;
readAloud.addEventListener("change", () => localStorage.setItem("kalova.readAloud", readAloud.checked ? "1" : "0"));

function spoken(text) {
  return text
    .replace(/\+/g, ` ${T("speech_plus")} `)
    .replace(/[−-](?=\s*\d)/g, ` ${T("speech_minus")} `)
    .replace(/[×x*]/g, ` ${T("speech_times")} `)
    .replace(/[÷:/]/g, ` ${T("speech_divided")} `)
    .replace(/=/g, ` ${T("speech_equals")} `)
    .replace(/\?/g, "");
}

function say(text) {
  if (!readAloud.checked || !("speechSynthesis" in window) || !text) return;
  speechSynthesis.cancel();
  const utterance = new SpeechSynthesisUtterance(text);
  utterance.lang = state.lang === "id" ? "id-ID" : "en-GB";
  speechSynthesis.speak(utterance);
}

// ------------------------------------------------------------------ the connection

function send(message) {
  if (state.socket && state.socket.readyState === WebSocket.OPEN) state.socket.send(JSON.stringify(message));
}

function connect() {
  const socket = new WebSocket(`ws://${location.host}/ws`);
  state.socket = socket;
  socket.addEventListener("open", () => {
    state.retries = 0;
    // A first visit joins when the player asks; a page that was in the room goes back at once.
    if (state.name && (state.token || state.asked)) join(state.name);
  });
  socket.addEventListener("message", (event) => {
    let message;
    try { message = JSON.parse(event.data); } catch { return; }
    receive(message);
  });
  socket.addEventListener("close", () => {
    if (state.socket !== socket) return;
    state.socket = null;
    if (!state.joined && !state.token) return;
    // A tab on a Wi-Fi that dropped keeps trying; the host keeps its place for two minutes.
    setMessage(state.view ? "lobbyMessage" : "joinMessage", T("browser_reconnecting"));
    const wait = Math.min(5000, 500 * 2 ** state.retries++);
    setTimeout(connect, wait);
  });
}

function join(name) {
  send({ type: "join", version: PROTOCOL, name, token: state.token || undefined, lang: state.lang });
}

function receive(message) {
  switch (message.type) {
    case "welcome":
      state.joined = true;
      state.token = message.token;
      localStorage.setItem("kalova.token", state.token);
      localStorage.setItem("kalova.name", state.name);
      setMessage("joinMessage", "");
      break;
    case "refused":
      state.joined = false;
      state.token = "";
      localStorage.removeItem("kalova.token");
      state.view = null;
      showOnly("viewJoin");
      setMessage("joinMessage", T(`browser_refused_${message.reason}`));
      break;
    case "lobby":
    case "match":
      state.view = message;
      show(message);
      break;
  }
}

$("joinForm").addEventListener("submit", (event) => {
  event.preventDefault();
  const name = $("nameInput").value.trim();
  if (!name) {
    setMessage("joinMessage", T("browser_refused_name"));
    return;
  }
  state.name = name;
  state.asked = true;
  state.token = localStorage.getItem("kalova.token") || "";
  if (state.socket && state.socket.readyState === WebSocket.OPEN) join(name);
  else connect();
});

// ------------------------------------------------------------------ views

function showOnly(id) {
  for (const view of ["viewJoin", "viewLobby", "viewMatch", "viewFinish"]) $(view).hidden = view !== id;
}

function setMessage(id, text) {
  $(id).textContent = text;
}

function show(view) {
  if (view.type === "lobby") showLobby(view);
  else if (view.over) showFinish(view);
  else showMatch(view);
}

function playerItem(player, line) {
  const item = document.createElement("li");
  item.className = "player" + (player.you ? " you" : "") + (player.away ? " away" : "");
  const chip = document.createElement("span");
  chip.className = "chip-colour";
  chip.style.backgroundColor = player.colour;
  const shape = document.createElement("img");
  shape.src = `shapes/${SHAPES[player.shape % SHAPES.length] || SHAPES[0]}.svg`;
  shape.alt = "";
  chip.append(shape);
  const mark = document.createElement("span");
  mark.className = "mark";
  mark.textContent = player.mark;
  const name = document.createElement("span");
  name.className = "name";
  name.textContent = line;
  item.append(chip, mark, name);
  return item;
}

function showLobby(view) {
  showOnly("viewLobby");
  $("roomName").textContent = view.room;
  const list = $("lobbyPlayers");
  list.replaceChildren(...view.players.map((p) => {
    const item = playerItem(p, p.name + (p.you ? ` (${T("browser_you")})` : ""));
    const ready = document.createElement("span");
    ready.className = "ready" + (p.ready ? " on" : "");
    ready.textContent = p.ready ? T("browser_get_ready") : T("lobby_WAITING");
    item.append(ready);
    return item;
  }));
  const me = view.players.find((p) => p.you);
  const start = $("startButton");
  start.textContent = me && me.ready ? T("lobby_WAITING") : T("lobby_START");
  start.setAttribute("aria-pressed", me && me.ready ? "true" : "false");
  start.disabled = !me;
  setMessage("lobbyMessage", me && me.ready ? T("browser_waiting_players") : "");
}

$("startButton").addEventListener("click", () => {
  const me = state.view && state.view.type === "lobby" && state.view.players.find((p) => p.you);
  if (me) send({ type: "ready", ready: !me.ready });
});

function rankingItems(view) {
  return view.ranking.map((p) => playerItem(p, `${p.place}) ${p.name}  ${p.points}` + (p.away ? ` ${T("player_away")}` : "")));
}

function showMatch(view) {
  showOnly("viewMatch");
  // The question out and whether this player may still answer it, for style sheets and scripts alike.
  $("viewMatch").dataset.question = view.number;
  $("viewMatch").dataset.open = view.open && !view.missed ? "true" : "false";
  const mode = MODES[view.mode] || "choice";
  $("questionNo").textContent = view.number ? `${T("question")}: ${view.number}` : "";
  $("ownScore").textContent = `${T("score")}: ${view.points} / ${view.of}`;
  const memorizing = mode === "memorize" && state.typed === "" && view.open;
  let hint = mode === "memorize" ? (memorizing ? T("browser_remember") : T("browser_type_number")) : "";
  if (!view.number) hint = T("browser_get_ready"); // the match's countdown, before the first question
  $("questionHint").textContent = hint;
  $("questionText").textContent = mode === "memorize" && !memorizing ? "" : view.text;
  let verdict = "";
  if (view.message && view.message.kind === "correct") verdict = `${view.message.name} ${T("correct")}`;
  else if (view.message && view.message.kind === "incorrect") verdict = T("incorrect");
  const line = $("verdict");
  line.textContent = verdict;
  const earlier = view.message && view.message.question !== view.number;
  line.className = "verdict" + (view.message ? ` ${view.message.kind}` : "") + (earlier ? " earlier" : "");
  line.dataset.question = view.message ? view.message.question : "";
  // The ranking is made again only when it changed, so a view that only moves the verdict costs a page little.
  const ranking = JSON.stringify(view.ranking);
  if ($("ranking").dataset.shown !== ranking) {
    $("ranking").dataset.shown = ranking;
    $("ranking").replaceChildren(...rankingItems(view));
  }

  const options = $("padOptions"), digits = $("padDigits");
  const labels = mode === "choice" ? view.options
    : mode === "truefalse" ? [T("true"), T("false")]
    : mode === "compare" ? [T("bigger"), T("equal"), T("smaller")] : null;
  options.hidden = !labels;
  digits.hidden = !!labels;
  if (labels) {
    const signature = labels.join("\u0001") + view.number;
    if (options.dataset.signature !== signature) {
      options.dataset.signature = signature;
      options.className = `pad options ${mode}`;
      options.replaceChildren(...labels.map((label, index) => {
        const button = document.createElement("button");
        button.type = "button";
        button.className = `option option${index}`;
        const shape = document.createElement("img");
        shape.src = `shapes/${SHAPES[index]}.svg`;
        shape.alt = "";
        const key = document.createElement("kbd");
        key.textContent = String(index + 1);
        const caption = document.createElement("span");
        caption.textContent = label;
        button.append(shape, caption, key);
        button.addEventListener("click", () => answerOption(index));
        return button;
      }));
    }
    for (const button of options.children) button.disabled = !view.open || view.missed;
  }
  $("typed").textContent = state.typed;
  for (const key of $("digitKeys").children) key.disabled = !view.open || view.missed;

  if (view.open && view.number !== state.spokenQuestion) {
    state.spokenQuestion = view.number;
    state.typed = "";
    $("typed").textContent = "";
    say(spoken(view.text));
  }
  if (verdict && view.message.kind === "correct" && line.dataset.said !== verdict + view.number) {
    line.dataset.said = verdict + view.number;
    say(verdict);
  }
}

function showFinish(view) {
  showOnly("viewFinish");
  // The winning answer's "NAME Correct!" stays in sight above the winner.
  const last = view.message && view.message.kind === "correct" ? view.message : null;
  $("finishVerdict").textContent = last ? `${last.name} ${T("correct")}` : "";
  $("finishVerdict").dataset.question = last ? last.question : "";
  $("finishTitle").textContent = `${view.winner} ${T("win")}`;
  $("finishRanking").replaceChildren(...rankingItems(view));
  say($("finishTitle").textContent);
}

// ------------------------------------------------------------------ answering

function answerOption(index) {
  const view = state.view;
  if (!view || view.type !== "match" || !view.open || view.missed) return;
  send({ type: "answer", question: view.number, option: index });
}

function typeKey(key) {
  const view = state.view;
  if (!view || view.type !== "match" || !view.open || view.missed) return;
  if (key === "erase") state.typed = state.typed.slice(0, -1);
  else if (key === "send") {
    if (state.typed === "") return;
    send({ type: "answer", question: view.number, digits: state.typed });
    state.typed = "";
  } else if (state.typed.length < 12) state.typed += key;
  show(view);
}

for (const key of ["1", "2", "3", "4", "5", "6", "7", "8", "9", "erase", "0", "send"]) {
  const button = document.createElement("button");
  button.type = "button";
  button.className = `key key-${key}`;
  button.dataset.key = key;
  button.textContent = key === "erase" ? "⌫" : key === "send" ? T("browser_send") : key;
  if (key === "erase") button.setAttribute("aria-label", T("browser_erase"));
  button.addEventListener("click", () => typeKey(key));
  $("digitKeys").append(button);
}

document.addEventListener("keydown", (event) => {
  const view = state.view;
  if (!view || view.type !== "match" || event.target.tagName === "INPUT") return;
  const typing = !$("padDigits").hidden;
  if (typing && /^[0-9]$/.test(event.key)) typeKey(event.key);
  else if (typing && event.key === "Backspace") typeKey("erase");
  else if (typing && event.key === "Enter") typeKey("send");
  else if (!typing && /^[1-4]$/.test(event.key)) answerOption(Number(event.key) - 1);
  else return;
  event.preventDefault();
});

// ------------------------------------------------------------------ start

$("nameInput").value = state.name;
applyTexts();
// The refusals are looked up by the host's reason; named here so the build exports them.
void [T("browser_refused_name"), T("browser_refused_full"), T("browser_refused_started"), T("browser_refused_build"),
  T("browser_refused_closed"), T("browser_refused_kicked")];
if (state.token && state.name) connect();
