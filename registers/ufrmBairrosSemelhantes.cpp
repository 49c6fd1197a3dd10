/*
 * Supplies the texts, columns and level with which the shared similar-names dialog shows bairros;
 * the caller fills in the names, and the choice is read through idBairro, an alias of the base's
 * Resultado.
 */
#include "registers/ufrmBairrosSemelhantes.h"

// The four headings pair by position with the four widths, and the last three follow the order of
// NomesDosPais: city, state, abbreviation. Change them together.
TfrmBairrosSemelhantes::TfrmBairrosSemelhantes(QWidget* parent)
    : TfrmNomesSemelhantes(qrv::registers::TNivel::Bairro,
                           {QStringLiteral("Bairros Semelhantes"), QStringLiteral("Foram encontrados Bairros semelhantes:"),
                            QStringLiteral("lsvBairros"),
                            {QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("Estado"),
                             QStringLiteral("UF")},
                            {150, 150, 150, 30},
                            QStringLiteral("Usar um bairro da lista"),
                            QStringLiteral("(O bairro que você estava cadastrando será descartado)"),
                            QStringLiteral("Usar o bairro cadastrado"),
                            QStringLiteral("(O bairro que você estava cadastrando será salvo e utilizado)"),
                            QStringLiteral("Selecione um bairro na lista.")},
                           parent) {}
