"""The served folder of the browser build, on loopback, for the walk and the
benchmark: a small web server in a thread of the test, which sends a file's
.gz copy when the browser takes gzip (as nginx's gzip_static does) if asked,
and counts the bytes it sends."""
import functools
import http.server
import os
import threading


class Service(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript"}
    comprime = False  # send the .gz copies
    envoyes = 0       # bytes of files sent since the count was last set to 0

    renvois = {}      # path: the address it is redirected to
    partage = False   # lets a page of any origin read what it sends (CORS)
    muets = ()        # paths not answered, as by a server that hangs, until liberes is set
    demandes = None   # the paths asked for, in order

    def end_headers(self):
        if self.partage:
            self.send_header("Access-Control-Allow-Origin", "*")
        super().end_headers()

    def send_head(self):
        if self.demandes is not None:  # a handler of its own (the SCORM walk's) may not count
            self.demandes.append(self.path)
        if self.path in self.muets:
            self.liberes.wait(120)
            return None
        if self.path in self.renvois:
            self.send_response(302)
            self.send_header("Location", self.renvois[self.path])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        chemin = self.translate_path(self.path)
        if os.path.isdir(chemin):
            chemin = os.path.join(chemin, "index.html")
        gz = chemin + ".gz"
        if self.comprime and "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(gz):
            f = open(gz, "rb")
            taille = os.fstat(f.fileno()).st_size
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(chemin))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(taille))
            self.end_headers()
            Service.envoyes += taille
            return f
        f = super().send_head()
        if f is not None and hasattr(f, "fileno"):
            Service.envoyes += os.fstat(f.fileno()).st_size
        return f

    def log_message(self, *args):
        pass


def servir(dossier, comprime=False, port=0, renvois=None, partage=False, muets=()):
    """(server, its address) serving dossier until server.shutdown(); on port
    (the same origin as an earlier server's) if given, with the redirections
    renvois, readable from any origin if partage, never answering the paths
    muets."""
    genre = type("ServiceDe", (Service,), {"comprime": comprime, "renvois": renvois or {}, "partage": partage,
                                           "muets": muets, "liberes": threading.Event(), "demandes": []})
    serveur = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(genre, directory=dossier))
    # the requests held are let go, unanswered (the browser queues another for the same address behind them)
    serveur.liberer = genre.liberes.set
    serveur.demandes = genre.demandes
    threading.Thread(target=serveur.serve_forever, daemon=True).start()
    return serveur, f"http://127.0.0.1:{serveur.server_address[1]}/"
