#!/usr/bin/env python3
"""Counts the program's source files that a header reaches, directly or through other headers of the
tree: every .cpp outside tests/, bench/ and the build folders, followed through its #include "..."
lines (paths from the repository's root, as the code writes them). It reads the sources, not a build:
the unity build compiles files in batches, so its object files no longer tell the files apart.
Prints "<reached> of <all>" and, with --lista, the sources reached.
Usage: alcance-de-cabecalho.py [header, default app/Geral.h] [--lista]"""
import os, re, sys

raiz = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
args = [a for a in sys.argv[1:] if a != "--lista"]
cabecalho = args[0] if args else "app/Geral.h"
inclusao = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
fora = ("tests", "bench", ".git")

alcance = {}


def incluidos(arquivo):
    """Every file of the tree that `arquivo` includes, directly or not."""
    if arquivo in alcance:
        return alcance[arquivo]
    alcance[arquivo] = set()  # an include cycle ends here
    achados = set()
    with open(os.path.join(raiz, arquivo), errors="ignore") as f:
        for nome in inclusao.findall(f.read()):
            for candidato in (nome, os.path.normpath(os.path.join(os.path.dirname(arquivo), nome))):
                if os.path.isfile(os.path.join(raiz, candidato)):
                    achados.add(candidato)
                    achados |= incluidos(candidato)
                    break
    alcance[arquivo] = achados
    return achados


fontes = []
for pasta, subpastas, arquivos in os.walk(raiz):
    rel = os.path.relpath(pasta, raiz)
    if rel.split(os.sep)[0] in fora or rel.split(os.sep)[0].startswith("build"):
        subpastas[:] = []
        continue
    fontes += [os.path.normpath(os.path.join(rel, a)) for a in arquivos if a.endswith(".cpp")]

alcancadas = sorted(f for f in fontes if cabecalho in incluidos(f))
if "--lista" in sys.argv:
    print("\n".join(alcancadas))
print(f"{cabecalho}: {len(alcancadas)} of {len(fontes)} source files of the program")
