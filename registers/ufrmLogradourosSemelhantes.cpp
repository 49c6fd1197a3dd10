/*
 * Supplies the level and the wording that make the shared similar-name dialog work for streets,
 * while the search, the list and the choice stay in the base class.
 */
#include "registers/ufrmLogradourosSemelhantes.h"

// Titles and widths are matched by position with the row the base builds, name first and parents
// after it: street 200, then bairro, city and state 150 each, UF 30. A column added to one list
// needs its entry in the other.
TfrmLogradourosSemelhantes::TfrmLogradourosSemelhantes(QWidget* parent)
    : TfrmNomesSemelhantes(qrv::registers::TNivel::Logradouro,
                           {QStringLiteral("Logradouros Semelhantes"),
                            QStringLiteral("Foram encontrados Logradouros semelhantes:"), QStringLiteral("lsvLogradouros"),
                            {QStringLiteral("Logradouro"), QStringLiteral("Bairro"), QStringLiteral("Cidade"),
                             QStringLiteral("Estado"), QStringLiteral("UF")},
                            {200, 150, 150, 150, 30},
                            QStringLiteral("Usar um logradouro da lista"),
                            QStringLiteral("(O logradouro que você estava cadastrando será descartado)"),
                            QStringLiteral("Usar o logradouro cadastrado"),
                            QStringLiteral("(O logradouro que você estava cadastrando será salvo e utilizado)"),
                            QStringLiteral("Selecione um logradouro na lista.")},
                           parent) {}
