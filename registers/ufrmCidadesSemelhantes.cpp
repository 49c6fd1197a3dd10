/*
 * Supplies the level and the wording that make the shared similar-name dialog work for cities,
 * while the search, the list and the choice stay in the base class.
 */
#include "registers/ufrmCidadesSemelhantes.h"

// The base puts the row's name in column 0 and its parents after it, so titles and widths follow
// that order: city 200, state 150, UF 30.
TfrmCidadesSemelhantes::TfrmCidadesSemelhantes(QWidget* parent)
    : TfrmNomesSemelhantes(qrv::registers::TNivel::Cidade,
                           {QStringLiteral("Cidades Semelhantes"), QStringLiteral("Foram encontradas Cidades semelhantes:"),
                            QStringLiteral("lsvCidades"),
                            {QStringLiteral("Cidade"), QStringLiteral("Estado"), QStringLiteral("UF")},
                            {200, 150, 30},
                            QStringLiteral("Usar uma cidade da lista"),
                            QStringLiteral("(A cidade que você estava cadastrando será descartada)"),
                            QStringLiteral("Usar a cidade cadastrada"),
                            QStringLiteral("(A cidade que você estava cadastrando será salvo e utilizada)"),
                            QStringLiteral("Selecione uma cidade na lista.")},
                           parent) {}
