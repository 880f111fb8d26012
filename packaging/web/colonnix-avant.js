// Run inside the program's module before it starts (emcc --pre-js).
//
// The program folder /colonnix lives in the browser's IndexedDB: read back
// before main() so that the sheets and the class journal of earlier visits
// are there; the program writes it back after each save. When the browser
// refuses the storage (private browsing, storage off), the folder stays in
// memory and the program says so at the first save.
//
// The class file the page fetched beside index.html (colonnixClasse) is
// written where the program looks for it, before main(): /classe/serveur,
// or /classe/horsligne for the copy kept offline (src/app/navigateur_qt.h).
// It stays out of /colonnix: the service worker keeps it, not the storage.
//
// The physical key of each key press, which Qt does not pass on here: the
// program reads Module.colonnixCode ("Digit7" for the 7 of the main row,
// whatever the layout types) while it handles the key.
Module.colonnixStockage = false;
Module.colonnixCode = "";
(function () {
  var noter = function (evenement) { Module.colonnixCode = evenement.code || ""; };
  // Capture on the window: before the page's canvas, where Qt listens.
  window.addEventListener("keydown", noter, true);
  window.addEventListener("keyup", noter, true);

  if (!Module.preRun) Module.preRun = [];
  else if (!Array.isArray(Module.preRun)) Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    var classe = window.colonnixClasse;
    if (!classe) return;
    addRunDependency("colonnix-classe");
    var parti = false;
    var partir = function () {
      if (parti) return;
      parti = true;
      removeRunDependency("colonnix-classe");
    };
    // A network that never answers (and no copy kept) holds the program back
    // a few seconds at most once it is ready; a file that comes later is left.
    var attente = setTimeout(function () {
      if (!parti) console.warn("Colonnix : classe.colonnix n'est pas arrivé à temps, le programme démarre sans lui.");
      partir();
    }, 3000);
    classe.then(function (lue) {
      if (parti || !lue) return;
      var dossier = lue.gardee ? "/classe/horsligne" : "/classe/serveur";
      try {
        FS.mkdirTree(dossier);
        FS.writeFile(dossier + "/classe.colonnix", lue.octets);
      } catch (e) {
        console.error("Colonnix : classe.colonnix n'a pas pu être donné au programme.", e);
      }
    }).finally(function () {
      clearTimeout(attente);
      partir();
    });
  });
  Module.preRun.push(function () {
    FS.mkdir("/colonnix");
    if (typeof indexedDB === "undefined" || indexedDB === null) return;
    try {
      FS.mount(IDBFS, {}, "/colonnix");
    } catch (e) {
      return;
    }
    addRunDependency("colonnix-stockage");
    try {
      FS.syncfs(true, function (erreur) {
        Module.colonnixStockage = !erreur;
        removeRunDependency("colonnix-stockage");
      });
    } catch (e) {
      removeRunDependency("colonnix-stockage");
    }
  });
})();
