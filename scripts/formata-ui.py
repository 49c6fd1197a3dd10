#!/usr/bin/env python3
"""Writes .ui files as Qt Designer does: one element a line, one space of indentation a level,
an element holding only text on the line of its tags, an empty element closed in its tag.

    python3 scripts/formata-ui.py [arquivo.ui ...]            rewrites the files (all of the tree
                                                               when none is named)
    python3 scripts/formata-ui.py --verifica [arquivo.ui ...]  rewrites nothing; lists the files
                                                               not written so and fails

Text inside an element that holds only text is kept as it stands, white space included; white
space between elements is layout and is replaced. An element holding both text and elements, a
comment or a processing instruction is refused, since Designer never writes one. Each file written
is read back and compared with the file it replaces: only the layout may differ.
"""
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path


def escapa_texto(s):
    # As Designer escapes it; a carriage return is kept as a reference, which a reader does not
    # turn into a line feed.
    s = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")
    return s.replace("\r", "&#13;")


def escapa_atributo(s):
    return escapa_texto(s).replace("\n", "&#10;").replace("\t", "&#9;")


def le(arquivo):
    """The file's tree, with its comments and processing instructions (so that they are refused,
    not dropped)."""
    construtor = ET.TreeBuilder(insert_comments=True, insert_pis=True)
    return ET.parse(arquivo, parser=ET.XMLParser(target=construtor)).getroot()


def mesmo_conteudo(a, b):
    """Whether two trees hold the same elements, attributes and texts, leaving out the white space
    between elements."""
    filhos_a, filhos_b = list(a), list(b)
    if a.tag != b.tag or a.attrib != b.attrib or len(filhos_a) != len(filhos_b):
        return False
    if not filhos_a and (a.text or "") != (b.text or ""):
        return False
    return all(mesmo_conteudo(x, y) for x, y in zip(filhos_a, filhos_b))


def escreve(el, nivel, linhas, arquivo):
    if not isinstance(el.tag, str):
        raise ValueError(f"{arquivo}: comentário ou instrução de processamento; o Qt Designer não os escreve")
    atributos = "".join(f' {k}="{escapa_atributo(v)}"' for k, v in el.attrib.items())
    abre = " " * nivel + f"<{el.tag}{atributos}"
    filhos = list(el)
    if not filhos:
        texto = el.text or ""
        linhas.append(f"{abre}>{escapa_texto(texto)}</{el.tag}>" if texto else f"{abre}/>")
        return
    for pedaco in [el.text] + [f.tail for f in filhos]:
        if pedaco and pedaco.strip():
            raise ValueError(f"{arquivo}: <{el.tag}> mistura texto e elementos")
    linhas.append(abre + ">")
    for f in filhos:
        escreve(f, nivel + 1, linhas, arquivo)
    linhas.append(" " * nivel + f"</{el.tag}>")


def formatado(arquivo):
    raiz = le(arquivo)
    linhas = ['<?xml version="1.0" encoding="UTF-8"?>']
    escreve(raiz, 0, linhas, arquivo)
    novo = "\n".join(linhas) + "\n"
    if not mesmo_conteudo(raiz, ET.fromstring(novo.encode("utf-8"))):
        raise ValueError(f"{arquivo}: o texto formatado não tem o mesmo conteúdo do original")
    return novo


def arquivos_do_repositorio():
    raiz = Path(__file__).resolve().parent.parent
    saida = subprocess.run(["git", "-C", str(raiz), "ls-files", "--cached", "--others", "--exclude-standard", "*.ui"],
                           capture_output=True, text=True, check=True)
    return [raiz / n for n in saida.stdout.splitlines()]


def main(args):
    verifica = "--verifica" in args
    arquivos = [Path(a) for a in args if a != "--verifica"] or arquivos_do_repositorio()
    fora = []
    for arquivo in arquivos:
        atual = arquivo.read_text(encoding="utf-8")
        try:
            novo = formatado(arquivo)
        except (ValueError, ET.ParseError) as erro:
            print(f"{arquivo}: {erro}" if isinstance(erro, ET.ParseError) else erro, file=sys.stderr)
            return 2
        if novo == atual:
            continue
        if verifica:
            fora.append(str(arquivo))
        else:
            arquivo.write_text(novo, encoding="utf-8")
    if fora:
        print("Arquivos .ui fora do formato do Qt Designer (um elemento por linha); "
              "corrija com python3 scripts/formata-ui.py:", file=sys.stderr)
        for a in fora:
            print("  " + a, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
