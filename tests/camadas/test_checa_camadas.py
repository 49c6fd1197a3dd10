#!/usr/bin/env python3
"""The layer check on a small planted tree: a window or a procedure of a subsystem reached by name from a
layer below it is refused, naming the file, the line and both layers; the same from above, or from the
frame's menu, passes. Usage: test_checa_camadas.py <path of checa-camadas.py>."""
import pathlib, subprocess, sys, tempfile

checador = sys.argv[1]
falhas = []

def arvore(pasta, arquivos):
    (pasta / "CMakeLists.txt").write_text("set(QRV_SUBSYSTEMS registers contracts collection)\n"
                                          "set(QRV_USES_contracts registers)\n"
                                          "set(QRV_USES_collection contracts)\n")
    for nome, texto in arquivos.items():
        f = pasta / nome
        f.parent.mkdir(parents=True, exist_ok=True)
        f.write_text(texto)

base = {
    "collection/ufrmEnvio.cpp": "QRV_REGISTRA_JANELA(TfrmEnvio)\n",
    "contracts/ufrmCad.cpp": "QRV_REGISTRA_JANELA(TfrmCad)\n",
    "collection/procedures/Envio.cpp": 'QRV_PROCEDURE("SPIcolEnvio", envio);\n',
}
casos = [
    # (what the case plants, expected exit status, a text the report must hold)
    ("contracts opens a window of collection by name",
     {"contracts/Abre.cpp": 'void f() { CriaForm(QStringLiteral("TfrmEnvio")); }\n'}, 1,
     "contracts/Abre.cpp:1: [contracts] opens TfrmEnvio, registered in [collection]"),
    ("registers runs a procedure of collection",
     {"registers/Roda.cpp": 'void f() { StoredProc sp(con, QStringLiteral("dbo.SPIcolEnvio;1")); }\n'}, 1,
     "registers/Roda.cpp:1: [registers] runs dbo.SPIcolEnvio;1, registered in [collection]"),
    ("collection opens a window of contracts, the layer it stands on",
     {"collection/Abre.cpp": 'void f() { RegistroDeJanelas::procura(QStringLiteral("TfrmCad")); }\n'}, 0,
     "0 calls and 0 windows opened into a layer above"),
    ("the frame's menu opens any window",
     {"app/frame/Menu.cpp": 'const char* k[] = {"TfrmEnvio", "TfrmCad"};\n'}, 0,
     "0 calls and 0 windows opened into a layer above"),
    ("a name in a comment opens nothing",
     {"contracts/Comentario.cpp": '// CriaForm("TfrmEnvio") is for the collection layer\n'}, 0,
     "0 calls and 0 windows opened into a layer above"),
]
for titulo, plantados, status, texto in casos:
    with tempfile.TemporaryDirectory() as d:
        pasta = pathlib.Path(d)
        arvore(pasta, {**base, **plantados})
        r = subprocess.run([sys.executable, checador, str(pasta)], capture_output=True, text=True)
        if r.returncode != status or texto not in r.stdout:
            falhas.append(f"{titulo}: status {r.returncode} (expected {status}), output:\n{r.stdout}{r.stderr}")
for f in falhas:
    print("FAILED:", f)
sys.exit(1 if falhas else 0)
