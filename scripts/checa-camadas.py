#!/usr/bin/env python3
"""Lists every production source that runs a stored procedure registered in a layer it does not stand
on: a layer above its own, or a subsystem it does not name in QRV_USES_<subsystem> (CMakeLists.txt).

A procedure's layer is the layer of the procedures folder that registers it (<layer>/procedures/:
QRV_PROCEDURE, and the reference tables' SPI/SPU/SPD); a data-module component (QRV_COMPONENTES_DO_DM)
runs its procedure. A call is a string literal naming either, outside comments; names put together at
run time are not seen.
Usage: checa-camadas.py [source root]. Exit status 1 when a call goes up."""
import pathlib, re, sys

raiz = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
cmake = (raiz / "CMakeLists.txt").read_text()
subsistemas = re.search(r"set\(QRV_SUBSYSTEMS ([^)]*)\)", cmake).group(1).split()
usa = {s: m.split() for s, m in re.findall(r"set\(QRV_USES_(\w+) ([^)]*)\)", cmake)}

abaixo = {"core": set(), "ui": {"core"}, "records": {"core"}, "app": {"core", "ui", "records"}}
def abaixo_de(camada):
    if camada not in abaixo:
        abaixo[camada] = {"core", "ui", "records", "app"}
        for s in usa.get(camada, []):
            abaixo[camada] |= {s} | abaixo_de(s)
    return abaixo[camada]

def camada_de(caminho):
    p = caminho.relative_to(raiz).as_posix()
    topo = p.split("/")[0]
    if p.startswith(("platform/ui/", "platform/report/preview/")):
        return "ui"
    if topo in ("platform", "database"):
        return "core"
    if topo in ("records", "app") or topo in subsistemas:
        return topo
    return None  # tests, benchmarks, tools: not production

def normaliza(nome):
    nome = nome.lower().split(";")[0]
    return nome[4:] if nome.startswith("dbo.") else nome

fontes = [f for f in raiz.rglob("*") if f.suffix in (".cpp", ".h") and not f.relative_to(raiz).parts[0].startswith("build")
          and camada_de(f)]
registro = {}
for f in fontes:
    texto = f.read_text(errors="replace")
    partes = f.relative_to(raiz).parts
    if len(partes) < 3 or partes[1] != "procedures":  # <layer>/procedures/
        continue
    for nome in re.findall(r'QRV_PROCEDURE\(\s*"([^"]+)"', texto):
        registro[normaliza(nome)] = camada_de(f)
    if 'ProcRegistry::add(QStringLiteral("SPI") + nome' in texto:  # the reference tables, one entry each
        for tabela in re.findall(r'^\s*\{"(\w+)", "id\w+",', texto, re.M):
            for prefixo in ("spi", "spu", "spd"):
                registro[prefixo + tabela.lower()] = camada_de(f)

def sem_comentario(linha):
    # The line up to a "//" that stands outside a string literal.
    aspas = 0
    for i, ch in enumerate(linha):
        if ch == '"' and (i == 0 or linha[i - 1] != "\\"):
            aspas += 1
        elif linha.startswith("//", i) and aspas % 2 == 0:
            return linha[:i]
    return linha

# Data-module components: "SPIFatura" runs dbo.SPIcntFatura.
for f in fontes:
    for bloco in re.findall(r"QRV_COMPONENTES_DO_DM\((.*?)\);", f.read_text(errors="replace"), re.S):
        for componente, procedimento in re.findall(r'\{"(\w+)", "([^"]+)"\}', bloco):
            if normaliza(procedimento) in registro:
                registro[normaliza(componente)] = registro[normaliza(procedimento)]

falhas = 0
for f in sorted(fontes):
    camada = camada_de(f)
    permitidas = {camada} | abaixo_de(camada)
    for n, linha in enumerate(f.read_text(errors="replace").splitlines(), 1):
        linha = sem_comentario(linha)
        for literal in re.findall(r'"([^"\\]*)"', linha):
            dona = registro.get(normaliza(literal))
            if dona and dona not in permitidas:
                falhas += 1
                print(f"{f.relative_to(raiz)}:{n}: [{camada}] runs {literal}, registered in [{dona}]")
print(f"{len(registro)} procedures, {len(fontes)} production files, {falhas} calls into a layer above")
sys.exit(1 if falhas else 0)
