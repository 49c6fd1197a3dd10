#!/usr/bin/env python3
"""Counts the program's translation units that a header reaches, directly or through other headers:
the object files of every target outside tests/ and bench/ (the layers' libraries, the program, the
tools, the build's own generators and the moc files), read from the dependencies ninja recorded in
the last build (`ninja -t deps`), so build first. Prints "<reached> of <all>" and, with --lista,
the sources reached.
Usage: alcance-de-cabecalho.py [header, default app/Geral.h] [--lista] [build folder, default build]"""
import re, subprocess, sys

args = [a for a in sys.argv[1:] if a != "--lista"]
cabecalho = args[0] if args else "app/Geral.h"
pasta = args[1] if len(args) > 1 else "build"
deps = subprocess.run(["ninja", "-C", pasta, "-t", "deps"], capture_output=True, text=True, check=True).stdout

unidades = {}
atual = None
for linha in deps.splitlines():
    if linha and not linha[0].isspace():
        m = re.match(r"^(\S+\.o): #deps", linha)
        atual = m.group(1) if m else None
        if atual and not atual.startswith(("tests/", "bench/")):
            unidades[atual] = False
        else:
            atual = None
    elif atual and linha.strip():
        d = linha.strip()
        if d == cabecalho or d.endswith("/" + cabecalho):
            unidades[atual] = True

alcancadas = sorted(u for u, sim in unidades.items() if sim)
if "--lista" in sys.argv:
    for u in alcancadas:
        print(re.sub(r"^.*CMakeFiles/[^/]+\.dir/", "", u))
print(f"{cabecalho}: {len(alcancadas)} of {len(unidades)} translation units of the program")
