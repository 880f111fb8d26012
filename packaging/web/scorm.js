// The learning platform's side of Colonnix's SCORM package (loaded by the
// package's index.html only). The platform's run-time is looked for in the
// windows above this one; found, it names the child and takes each sheet
// saved; not found, the program runs as the ordinary browser build. Either
// way the page keeps nothing in the browser (see index.html).
"use strict";
var colonnixPlateforme = (function () {
  // The run-time's words, for the SCORM 1.2 API and for the 2004 one.
  var MOTS12 = {
    ouvrir: "LMSInitialize", lire: "LMSGetValue", ecrire: "LMSSetValue", garder: "LMSCommit",
    fermer: "LMSFinish", erreur: "LMSGetLastError", nom: "cmi.core.student_name",
    brut: "cmi.core.score.raw", min: "cmi.core.score.min", max: "cmi.core.score.max",
    statut: "cmi.core.lesson_status", reponse: "student_response", faux: "wrong",
    suspendu: "cmi.suspend_data", sortie: "cmi.core.exit", duree: "cmi.core.session_time",
    fini: ["completed", "passed"], pause: "suspend", normale: "",
  };
  var MOTS2004 = {
    ouvrir: "Initialize", lire: "GetValue", ecrire: "SetValue", garder: "Commit",
    fermer: "Terminate", erreur: "GetLastError", nom: "cmi.learner_name",
    brut: "cmi.score.raw", min: "cmi.score.min", max: "cmi.score.max",
    statut: "cmi.completion_status", reponse: "learner_response", faux: "incorrect",
    suspendu: "cmi.suspend_data", sortie: "cmi.exit", duree: "cmi.session_time",
    fini: ["completed"], pause: "suspend", normale: "normal",
  };

  // The usual search: this window and its parents, then the window that
  // opened the top one and its parents; a bounded number of steps, and a
  // window of another origin passed over.
  function dans(w) {
    for (var n = 0; w && n < 16; n++) {
      try {
        if (w.API) return {api: w.API, mots: MOTS12};
        if (w.API_1484_11) return {api: w.API_1484_11, mots: MOTS2004};
      } catch (e) {
        // another origin's window: nothing of ours there
      }
      if (!w.parent || w.parent === w) break;
      w = w.parent;
    }
    return null;
  }
  var haut = null;
  try { haut = window.top.opener; } catch (e) { haut = null; }
  var trouve = dans(window) || dans(haut);

  var api = null, mots = null, ouvert = false, debut = Date.now();
  var nom = "", suspendu = "", complet = false;
  var fiche = null;  // the last sheet told: its key, its first interaction, its number
  var numero = 0;    // sheets told in this attempt, earlier visits included

  function lire(element) {
    var v = api[mots.lire](element);
    return v === undefined || v === null ? "" : String(v);
  }
  function ecrire(element, valeur) {
    var ok = String(api[mots.ecrire](element, String(valeur))) === "true";
    if (!ok) console.warn("Colonnix : la plateforme a refusé " + element + " (erreur " + api[mots.erreur]() + ").");
    return ok;
  }

  if (trouve) {
    api = trouve.api;
    mots = trouve.mots;
    try {
      ouvert = String(api[mots.ouvrir]("")) === "true";
    } catch (e) {
      console.error("Colonnix : la plateforme n'a pas pu être ouverte.", e);
    }
    if (ouvert) {
      nom = lire(mots.nom);
      suspendu = lire(mots.suspendu);
      if (suspendu) numero = suspendu.split("\n").length;
      var statut = lire(mots.statut);
      complet = mots.fini.indexOf(statut) >= 0;
      // Begun: the platform shows the activity as started, not as never opened.
      if (!complet) ecrire(mots.statut, "incomplete");
      api[mots.garder]("");
    } else {
      api = null;
    }
  }

  // HHHH:MM:SS.SS for 1.2, PT#H#M#S for 2004.
  function duree(ms) {
    var s = Math.floor(ms / 1000), h = Math.floor(s / 3600), m = Math.floor(s / 60) % 60;
    s %= 60;
    if (mots === MOTS2004) return "PT" + h + "H" + m + "M" + s + "S";
    var deux = function (n) { return (n < 10 ? "0" : "") + n; };
    return (h < 1000 ? ("000" + h).slice(-4) : String(h)) + ":" + deux(m) + ":" + deux(s) + ".00";
  }

  function fermer() {
    if (!api || !ouvert) return;
    ouvert = false;
    ecrire(mots.duree, duree(Date.now() - debut));
    // An activity not done yet is taken up again at the next visit.
    ecrire(mots.sortie, complet ? mots.normale : mots.pause);
    api[mots.garder]("");
    api[mots.fermer]("");
  }
  window.addEventListener("pagehide", fermer);
  window.addEventListener("beforeunload", fermer);

  return {
    trouvee: function () { return ouvert; },
    lire: function (quoi) { return quoi === "nom" ? nom : quoi === "suspendu" ? suspendu : ""; },
    // d: {justes, finie, fiche, interactions: [{reponse, attendue, juste}], suspendu},
    // the program's values, already within the run-time's limits.
    rapporter: function (d) {
      if (!api || !ouvert) return;
      // The same sheet saved again writes over its own interactions.
      if (!fiche || fiche.cle !== d.fiche) {
        fiche = {cle: d.fiche, base: Number(lire("cmi.interactions._count")) || 0, numero: ++numero};
      }
      ecrire(mots.min, 0);
      ecrire(mots.max, 10);
      ecrire(mots.brut, d.justes);
      if (mots === MOTS2004) ecrire("cmi.score.scaled", d.justes / 10);
      complet = complet || d.finie;
      ecrire(mots.statut, complet ? "completed" : "incomplete");
      d.interactions.forEach(function (i, k) {
        var p = "cmi.interactions." + (fiche.base + k) + ".";
        ecrire(p + "id", "fiche" + fiche.numero + "-operation" + (k + 1));
        ecrire(p + "type", "fill-in");
        ecrire(p + "correct_responses.0.pattern", i.attendue);
        ecrire(p + mots.reponse, i.reponse);
        ecrire(p + "result", i.juste ? "correct" : mots.faux);
      });
      ecrire(mots.suspendu, d.suspendu);
      api[mots.garder]("");
    },
    fermer: fermer,
  };
})();
