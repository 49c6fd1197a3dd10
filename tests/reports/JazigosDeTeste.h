/*
 * Builds a cemetery from the top down through the base's insere: the key returned for a place goes
 * into its sector, that key into a block, then on to a plot, a drawer and an event. The fixture
 * keeps no ids of its own, so a test holds on to the returned keys and creates parents before
 * children. For the optional ids, 0 is turned into an empty value instead of being stored as a
 * key.
 */
#pragma once
// Fixture of the plot reports: places (of plots, vertical, deactivated), their sectors, blocks,
// plot types, plots with drawers and occupants, the contracts holding them and the events of
// drawers and contracts, written straight into the tables.
#include "reports/RelatoriosDeTeste.h"

#include "platform/report/Layout.h"

#include <QListWidget>

class JazigosDeTeste : public RelatoriosDeTeste {
protected:
    int localDoCemiterio(const QString& nome, int vertical = 0, int desativado = 0, int idFilial = 0) {
        return insere("INSERT INTO qrvLocal (nmLocal, flVertical, flDesativado, idFilial) VALUES (:n, :v, :d, :f) RETURNING idLocal",
                      {{"n", nome}, {"v", vertical}, {"d", desativado}, {"f", idFilial > 0 ? QVariant(idFilial) : QVariant()}});
    }
    int setor(int idLocal, const QString& codigo) {
        return insere("INSERT INTO qrvJazigoSetor (idLocal, cdSetor) VALUES (:l, :c) RETURNING idSetor", {{"l", idLocal}, {"c", codigo}});
    }
    int quadra(int idSetor, const QString& codigo) {
        return insere("INSERT INTO qrvJazigoQuadra (idSetor, cdQuadra) VALUES (:s, :c) RETURNING idQuadra", {{"s", idSetor}, {"c", codigo}});
    }
    int tipoJazigo(const QString& nome) {
        return insere("INSERT INTO qrvTipoJazigo (nmTipoJazigo) VALUES (:n) RETURNING idTipoJazigo", {{"n", nome}});
    }
    // A plot of the block `idQuadra` (its sector and place read from the block).
    int jazigo(int idQuadra, const QString& codigo, int idTipo, int idContrato = 0) {
        // Sector and place are selected from the block, so the three columns cannot disagree. A
        // block id that does not exist selects nothing, and then no plot is inserted.
        return insere("INSERT INTO qrvJazigo (cdJazigo, idTipoJazigo, idLocal, idSetor, idQuadra, idContrato) "
                      "SELECT :c, :t, S.idLocal, S.idSetor, Q.idQuadra, :ct FROM qrvJazigoQuadra Q "
                      "JOIN qrvJazigoSetor S ON S.idSetor = Q.idSetor WHERE Q.idQuadra = :q RETURNING idJazigo",
                      {{"c", codigo}, {"t", idTipo}, {"ct", idContrato > 0 ? QVariant(idContrato) : QVariant()}, {"q", idQuadra}});
    }
    // A drawer, occupied by a new deceased when `ocupada`.
    int gaveta(int idJazigo, const QString& codigo, bool ocupada) {
        // Left empty for a free drawer. The deceased has to be inserted before the drawer, whose
        // row carries its key.
        QVariant falecido;
        if (ocupada)
            falecido = insere("INSERT INTO qrvFalecido (nmFalecido) VALUES (:n) RETURNING idFalecido", {{"n", "Falecido " + codigo}});
        return insere("INSERT INTO qrvGaveta (cdGaveta, idJazigo, idFalecido) VALUES (:c, :j, :f) RETURNING idGaveta",
                      {{"c", codigo}, {"j", idJazigo}, {"f", falecido}});
    }
    int evento(int idTipoEvento, const QDateTime& quando, int idGaveta = 0, int idContrato = 0) {
        return insere("INSERT INTO qrvEvento (idTipoEvento, dtEvento, idGaveta, idContrato) VALUES (:t, :d, :g, :c) RETURNING idEvento",
                      {{"t", idTipoEvento}, {"d", quando}, {"g", idGaveta > 0 ? QVariant(idGaveta) : QVariant()},
                       {"c", idContrato > 0 ? QVariant(idContrato) : QVariant()}});
    }
    // Writes only the rental row; the idContrato of the plot itself stays as jazigo() set it.
    void aluga(int idJazigo, int idContrato, const QDateTime& definicao) {
        insere("INSERT INTO qrvJazigoAlugado (idJazigo, idContrato, dtDefinicao) VALUES (:j, :c, :d) RETURNING idJazigo",
               {{"j", idJazigo}, {"c", idContrato}, {"d", definicao}});
    }

    int plano(const QString& nome) {
        return insere("INSERT INTO qrvPlanoManutencao (nmPlanoManutencao) VALUES (:n) RETURNING idPlanoManutencao", {{"n", nome}});
    }

    using RelatoriosDeTeste::marca;
    // Adds one tick and leaves the other items alone, while the base's overload taking a list of
    // texts unticks whatever is not named. The text must match in full, and a missing one throws,
    // so a misspelt name stops the test instead of leaving nothing ticked.
    static void marca(QListWidget* clb, const QString& texto) {
        const auto achados = clb->findItems(texto, Qt::MatchExactly);
        if (achados.isEmpty()) throw std::runtime_error("no item " + texto.toStdString());
        achados.first()->setCheckState(Qt::Checked);
    }
    // Day comes first: dia(5, 3, 2024) is 05/03/2024 at 00:00.
    static QDateTime dia(int d, int m, int a, int h = 0, int min = 0) { return QDateTime(QDate(a, m, d), QTime(h, min)); }
};
