#!/usr/bin/env python3
"""Lists every production source that reaches into a layer it does not stand on (a layer above its own,
or a subsystem it does not name in QRV_USES_<subsystem>, CMakeLists.txt), by name, where the build's
include roots cannot see it:

- a stored procedure it runs: a procedure's layer is the layer of the procedures folder that registers
  it (<layer>/procedures/: QRV_PROCEDURE, and the reference tables' SPI/SPU/SPD); a data-module
  component (QRV_COMPONENTES_DO_DM) runs its procedure;
- a window it opens by class name through the window registry (CriaForm, RegistroDeJanelas::procura,
  a table of class names): a window's layer is the layer of the file that registers it
  (QRV_REGISTRA_JANELA, or ClasseJanela<T> handed to RegistroDeJanelas::registra). The frame's menu
  (app/frame/) opens every window of the program: the registry is what lets it, so it is not held to
  its layer for windows.

A call or an opening is a string literal naming a registered procedure or window, outside comments;
names put together at run time are not seen.
Usage: checa-camadas.py [source root]. Exit status 1 when a call or an opening goes up."""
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

def relativo(caminho):
    return caminho.relative_to(raiz).as_posix()

def camada_de(caminho):
    p = relativo(caminho)
    topo = p.split("/")[0]
    if p.startswith(("platform/ui/", "platform/report/preview/")):
        return "ui"
    if topo in ("platform", "database"):
        return "core"
    if topo in ("records", "app") or topo in subsistemas:
        return topo
    return None  # tests, benchmarks, tools: not production

def de_procedimentos(caminho):
    # A layer's procedures folder: <layer>/procedures/.
    partes = relativo(caminho).split("/")
    return len(partes) > 2 and partes[1] == "procedures"

def normaliza(nome):
    nome = nome.lower().split(";")[0]
    return nome[4:] if nome.startswith("dbo.") else nome

fontes = [f for f in raiz.rglob("*") if f.suffix in (".cpp", ".h") and not f.relative_to(raiz).parts[0].startswith("build")
          and camada_de(f)]
textos = {f: f.read_text(errors="replace") for f in fontes}

def sem_comentario(linha):
    # The line up to a "//" that stands outside a string literal.
    aspas = 0
    for i, ch in enumerate(linha):
        if ch == '"' and (i == 0 or linha[i - 1] != "\\"):
            aspas += 1
        elif linha.startswith("//", i) and aspas % 2 == 0:
            return linha[:i]
    return linha

# ---- Procedures -------------------------------------------------------------------------------------
registro = {}
for f in fontes:
    if not de_procedimentos(f):
        continue
    texto = textos[f]
    for nome in re.findall(r'QRV_PROCEDURE\(\s*"([^"]+)"', texto):
        registro[normaliza(nome)] = camada_de(f)
    if 'ProcRegistry::add(QStringLiteral("SPI") + nome' in texto:  # the reference tables, one entry each
        for tabela in re.findall(r'^\s*\{"(\w+)", "id\w+",', texto, re.M):
            for prefixo in ("spi", "spu", "spd"):
                registro[prefixo + tabela.lower()] = camada_de(f)

# Data-module components: "SPIFatura" runs dbo.SPIcntFatura.
for f in fontes:
    for bloco in re.findall(r"QRV_COMPONENTES_DO_DM\((.*?)\);", textos[f], re.S):
        for componente, procedimento in re.findall(r'\{"(\w+)", "([^"]+)"\}', bloco):
            if normaliza(procedimento) in registro:
                registro[normaliza(componente)] = registro[normaliza(procedimento)]

# ---- Windows ----------------------------------------------------------------------------------------
janelas = {}
for f in fontes:
    # Outside comments and macro definitions (their lines end with a backslash).
    texto = "\n".join(sem_comentario(l) for l in textos[f].splitlines() if not l.rstrip().endswith("\\"))
    nomes = re.findall(r"^\s*QRV_REGISTRA_JANELA\((\w+)\)", texto, re.M)
    if "RegistroDeJanelas::registra(" in texto:
        nomes += re.findall(r"\bClasseJanela<(\w+)>", texto)
    for nome in nomes:
        janelas[nome] = camada_de(f)

def abre_qualquer_janela(caminho):
    return relativo(caminho).startswith("app/frame/")

chamadas = aberturas = 0
for f in sorted(fontes):
    camada = camada_de(f)
    permitidas = {camada} | abaixo_de(camada)
    for n, linha in enumerate(textos[f].splitlines(), 1):
        linha = sem_comentario(linha)
        for literal in re.findall(r'"([^"\\]*)"', linha):
            dona = registro.get(normaliza(literal))
            if dona and dona not in permitidas:
                chamadas += 1
                print(f"{relativo(f)}:{n}: [{camada}] runs {literal}, registered in [{dona}]")
            dona = janelas.get(literal)
            if dona and dona not in permitidas and not abre_qualquer_janela(f):
                aberturas += 1
                print(f"{relativo(f)}:{n}: [{camada}] opens {literal}, registered in [{dona}]")
print(f"{len(registro)} procedures, {len(janelas)} windows, {len(fontes)} production files: "
      f"{chamadas} calls and {aberturas} windows opened into a layer above")
sys.exit(1 if chamadas or aberturas else 0)
