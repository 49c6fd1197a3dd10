#pragma once
// Fixture of the address tests: a small address tree written straight into the tables, the folded
// copies of the names kept as the procedures keep them.
#include "registers/BuscaDeEnderecos.h"
#include "app/windows/ufrmCad_SPComum.h"
#include "platform/db/Query.h"
#include "platform/ui/ModeloConsulta.h"
#include "support/TesteComBanco.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>
#include <stdexcept>

// A control of a window by its name; a missing one ends the test.
template <class T>
T* ctl(QWidget& w, const QString& nome) {
    T* c = w.findChild<T*>(nome);
    if (!c) throw std::runtime_error("no control " + nome.toStdString());
    return c;
}

// Leaving an edit, as when the user tabs out of it.
inline void sai(QWidget* edit) {
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &saida);
}

// A register's list after a search finding `total` rows, more than a page: its first page shows with
// the exact count at once, and the grid reads on, a page at a time, as it is scrolled down to the end.
inline void confereLeituraPorPaginas(TfrmCad_SPComum& j, int total) {
    const int pagina = qrv::ui::ModeloConsulta::kLinhasPorPagina;
    QAbstractItemModel* grade = j.dbg->model();
    EXPECT_EQ(grade->rowCount(), pagina);
    EXPECT_EQ(j.lblQtdResultado->text(), QString("Qtd.: %1").arg(total));
    QCoreApplication::processEvents();
    for (int lidas = pagina; lidas < total;) {
        lidas = std::min(lidas + pagina, total);
        j.dbg->scrollToBottom();
        EXPECT_EQ(grade->rowCount(), lidas);
    }
    j.dbg->scrollToBottom();
    EXPECT_EQ(grade->rowCount(), total);
    EXPECT_EQ(j.lblQtdResultado->text(), QString("Qtd.: %1").arg(total));
}

class EnderecosDeTeste : public TesteComBanco {
protected:
    int insere(const QString& sql, const QVariantMap& valores) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind(valores);
        q.open();
        return q.value(0).toInt();
    }
    int insereNome(const qrv::db::FoldedName& nome, const QString& sql, const QVariantMap& valores) {
        const int id = insere(sql, valores);
        qrv::db::keepFoldedCopy(con(), nome, id);
        return id;
    }
    int regiao(const QString& nome, bool sistema = false) {
        return insere("INSERT INTO tbgRegiao (nmRegiao, flSistema) VALUES (:n, :s) RETURNING idRegiao",
                      {{"n", nome}, {"s", sistema ? 1 : 0}});
    }
    int estado(const QString& nome, const QString& uf, int idRegiao = 0) {
        return insere("INSERT INTO tbgEstado (nmEstado, sgEstado, flHomologado, idRegiao) VALUES (:n, :uf, 0, :r) "
                      "RETURNING idEstado",
                      {{"n", nome}, {"uf", uf}, {"r", idRegiao}});
    }
    int cidade(const QString& nome, int idEstado, bool homologado = false) {
        return insereNome(qrv::registers::kNomeDaCidade, "INSERT INTO tbgCidade (nmCidade, idEstado, flHomologado) VALUES (:n, :p, :h) RETURNING idCidade",
                      {{"n", nome}, {"p", idEstado}, {"h", homologado ? 1 : 0}});
    }
    int bairro(const QString& nome, int idCidade) {
        return insereNome(qrv::registers::kNomeDoBairro, "INSERT INTO tbgBairro (nmBairro, idCidade, flHomologado) VALUES (:n, :p, 0) RETURNING idBairro",
                      {{"n", nome}, {"p", idCidade}});
    }
    int distrito(const QString& nome, int idCidade) {
        return insereNome(qrv::registers::kNomeDoDistrito, "INSERT INTO tbgDistrito (nmDistrito, idCidade, flHomologado) VALUES (:n, :p, 0) "
                      "RETURNING idDistrito",
                      {{"n", nome}, {"p", idCidade}});
    }
    int logradouro(const QString& nome, int idBairro, const QString& cep = "01000-000") {
        return insereNome(qrv::registers::kNomeDoLogradouro, "INSERT INTO tbgLogradouro (nmLogradouro, idBairro, cdCEP, flHomologado) VALUES (:n, :p, :c, 0) "
                      "RETURNING idLogradouro",
                      {{"n", nome}, {"p", idBairro}, {"c", cep}});
    }
};
