// Run inside the program's module before it starts (emcc --pre-js): the
// browser's side of the voice (src/app/voixnavigateur_qt.cpp).
//
// The browser's own French voice where it has one (speechSynthesis); else
// the recorded voice that comes with the program, voix-fr.recueil beside
// index.html, played through Web Audio. Nothing here runs before the
// program asks for the voice (preparer): a visit that never turns it on
// fetches no pack and makes no audio context.
//
// Browsers refuse sound before the page's first gesture, and Safari wants
// the audio context resumed from inside one: once the voice is asked for,
// every touch, click or key resumes it.
Module.colonnixVoix = (function () {
  var synthese = typeof speechSynthesis !== "undefined" && speechSynthesis ? speechSynthesis : null;
  // The browser's French voice, once found; a voice that failed is not taken again.
  var francaise = null;
  var abandonnee = false;
  var prete = false;
  // The list of voices comes late in some browsers (voiceschanged): this long
  // before the pack is fetched instead, so that a browser with a voice of its
  // own does not download it for nothing.
  var ATTENTEVOIX = 1000;
  var decide = false;
  // The pack: null until asked for, then "charge", its bytes, or "echec".
  var recueil = null;
  var contexte = null;
  var sanscontexte = false;
  var source = null;
  // What kept the last sentence from being heard: "", "geste" (no sound
  // before a gesture) or "son" (no audio context to be had).
  var refus = "";

  function prevenir() {
    if (Module["_colonnix_voix_changee"]) Module["_colonnix_voix_changee"]();
  }

  function francaiseparmi(voix) {
    var fr = voix.filter(function (v) { return /^fr([-_]|$)/i.test(String(v.lang || "")); });
    // A voice of the device first (it works offline), then France's French.
    var rang = function (v) { return (v.localService ? 0 : 2) + (/^fr[-_]fr$/i.test(v.lang) ? 0 : 1); };
    fr.sort(function (a, b) { return rang(a) - rang(b); });
    return fr.length ? fr[0] : null;
  }

  function choisir() {
    if (abandonnee) return;
    var avant = francaise;
    francaise = francaiseparmi(synthese.getVoices() || []);
    if (francaise && !avant) {
      decide = true;
      prevenir();
    }
  }

  function chargerrecueil() {
    if (recueil !== null) return;
    recueil = "charge";
    fetch("voix-fr.recueil", {mode: "same-origin", credentials: "omit"})
      .then(function (r) {
        if (!r.ok || /^(cors|opaque)/.test(r.type)) throw new Error("HTTP " + r.status);
        return r.arrayBuffer();
      })
      .then(function (b) { recueil = new Uint8Array(b); },
            function (e) {
              console.warn("Colonnix : le fichier de la voix n'a pas pu être téléchargé (" + e + ").");
              recueil = "echec";
            })
      .then(prevenir);
  }

  function decider() {
    if (decide) return;
    decide = true;
    if (!francaise) {
      chargerrecueil();
      // Made now, while the pack comes, even if it must wait for a gesture
      // to run: starting the browser's audio takes longer than resuming it.
      faireContexte();
    }
    prevenir();
  }

  function faireContexte() {
    if (contexte || sanscontexte) return contexte;
    var Genre = window.AudioContext || window.webkitAudioContext;
    try {
      contexte = Genre ? new Genre() : null;
    } catch (e) {
      contexte = null;
    }
    if (!contexte) {
      sanscontexte = true;
      return null;
    }
    // Resumed later by a gesture: the sentence played meanwhile is heard then.
    contexte.addEventListener("statechange", function () {
      if (contexte.state === "running" && refus === "geste") refus = "";
    });
    return contexte;
  }

  // Made, or resumed, from inside a gesture, as Safari wants, once the
  // recorded voice is the one that speaks.
  var gestevu = false;
  function geste() {
    gestevu = true;
    if (!francaise && decide) faireContexte();
    if (contexte && contexte.state === "suspended") contexte.resume().catch(function () {});
  }

  function apresgeste() {
    return navigator.userActivation ? navigator.userActivation.hasBeenActive : gestevu;
  }

  function arreter() {
    if (!source) return;
    try {
      source.stop();
    } catch (e) {
      // already ended
    }
    source.disconnect();
    source = null;
  }

  return {
    preparer: function () {
      if (prete) return;
      prete = true;
      ["pointerdown", "pointerup", "touchend", "mousedown", "keydown"].forEach(function (genre) {
        window.addEventListener(genre, geste, true);
      });
      if (!synthese) {
        decider();
        return;
      }
      synthese.addEventListener("voiceschanged", choisir);
      choisir();
      if (francaise) decide = true;
      else setTimeout(decider, ATTENTEVOIX);
    },
    // 1 when the browser's own French voice speaks, 0 while the voices are
    // not known yet, -1 when it has none (the pack is then asked for).
    propre: function () {
      if (francaise) return 1;
      return decide ? -1 : 0;
    },
    dire: function (texte) {
      var phrase = new SpeechSynthesisUtterance(texte);
      phrase.lang = "fr-FR";
      phrase.voice = francaise;
      phrase.onstart = function () { refus = ""; };
      phrase.onerror = function (e) {
        if (e.error === "interrupted" || e.error === "canceled") return;
        if (e.error === "not-allowed") {
          refus = "geste";
          return;
        }
        // A voice that cannot speak here (a remote one offline, a broken
        // engine): the recorded voice takes over from the next sentence.
        console.warn("Colonnix : la voix du navigateur ne parle pas (" + e.error + "), la voix de Colonnix la remplace.");
        abandonnee = true;
        francaise = null;
        decide = true;
        chargerrecueil();
      };
      // A new sentence cuts the one being said: the browser would queue it.
      synthese.cancel();
      refus = "";
      synthese.speak(phrase);
    },
    taire: function () {
      if (synthese) synthese.cancel();
      arreter();
    },
    // The pack: its size once it is here, -1 when it could not be fetched,
    // 0 while it is on its way or not asked for.
    taillerecueil: function () {
      if (recueil === "echec") return -1;
      return recueil instanceof Uint8Array ? recueil.length : 0;
    },
    // Hands the pack's bytes to the program, which keeps its own copy.
    donnerrecueil: function (adresse) {
      HEAPU8.set(recueil, adresse);
      recueil = "donne";
    },
    jouer: function (adresse, n, frequence) {
      arreter();
      var c = faireContexte();
      if (!c) {
        refus = "son";
        return 0;
      }
      if (c.state === "suspended") {
        // Before any gesture it would be heard late, after the next one:
        // better unsaid.
        if (!apresgeste()) {
          refus = "geste";
          return 0;
        }
        c.resume().catch(function () {});
      }
      var tampon;
      try {
        tampon = c.createBuffer(1, Math.max(n, 1), frequence);
      } catch (e) {
        refus = "son";
        return 0;
      }
      var canal = tampon.getChannelData(0);
      var echantillons = HEAP16.subarray(adresse >> 1, (adresse >> 1) + n);
      for (var k = 0; k < n; ++k) canal[k] = echantillons[k] / 32768;
      source = c.createBufferSource();
      source.buffer = tampon;
      source.connect(c.destination);
      var celle = source;
      source.onended = function () {
        if (source === celle) arreter();
      };
      source.start();
      refus = "";
      return 1;
    },
    arreter: arreter,
    refus: function () { return refus; },
  };
})();
