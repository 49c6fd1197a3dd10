#pragma once
// Fixture of the report windows of collection and reports: rows written straight into the tables
// (branches, addresses, persons, contracts, booklets, sales and invoices), the window opened as the
// menu opens it (by its class name), and the next preview answered: the report shown is exported to
// PDF and its text kept.
#include "app/localizadores/ufrmLocalizaContrato.h"
#include "app/windows/RegistroDeJanelas.h"
#include "billing/ufrmLocalizaQuorvanel.h"
#include "app/windows/ufrmSimples.h"
#include "platform/core/Money.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/report/Layout.h"
#include "platform/report/Report.h"
#include "support/ArquivosLidos.h"
#include "support/CombosDeTeste.h"
#include "support/TeclasDeTeste.h"
#include "support/TesteComBanco.h"

#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <stdexcept>

// Readable texts in the failures of the tests.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class RelatoriosDeTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        local->Nome = QStringLiteral("Maria Operadora");
        local->Versao = QStringLiteral("1.0.0.1");
    }

    int insere(const QString& sql, const QVariantMap& valores = {}) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind(valores);
        q.open();
        return q.value(0).toInt();
    }

    int filial(const QString& nome, int ramo = 2) {
        return insere("INSERT INTO tbgFilial (nmFilial, idRamoDeAtividade) VALUES (:n, :r) RETURNING idFilial", {{"n", nome}, {"r", ramo}});
    }
    int estado(const QString& uf) {
        return insere("INSERT INTO tbgEstado (sgEstado, nmEstado) VALUES (:uf, :uf) RETURNING idEstado", {{"uf", uf}});
    }
    int cidade(const QString& nome, int idEstado) {
        return insere("INSERT INTO tbgCidade (nmCidade, idEstado) VALUES (:n, :e) RETURNING idCidade", {{"n", nome}, {"e", idEstado}});
    }
    int bairro(const QString& nome, int idCidade) {
        return insere("INSERT INTO tbgBairro (nmBairro, idCidade) VALUES (:n, :c) RETURNING idBairro", {{"n", nome}, {"c", idCidade}});
    }
    int rua(const QString& nome, int idBairro) {
        return insere("INSERT INTO tbgLogradouro (nmLogradouro, idBairro) VALUES (:n, :b) RETURNING idLogradouro", {{"n", nome}, {"b", idBairro}});
    }
    int pessoa(const QString& nome, const QVariant& telefones = {}, const QVariant& celular = {}) {
        return insere("INSERT INTO tbgPessoa (nmPessoa, cdTelefones, cdFoneSMS) VALUES (:n, :t, :s) RETURNING idPessoa",
                      {{"n", nome}, {"t", telefones}, {"s", celular}});
    }
    // A user of the program (vwUsuario) with its person.
    int usuario(const QString& nome, const QString& login) {
        const int id = pessoa(nome);
        insere("INSERT INTO segUsuario (idPessoa, nmLogin) VALUES (:p, :l) RETURNING idPessoa", {{"p", id}, {"l", login}});
        return id;
    }
    // A person registered as a collector (representative of type 5) of a branch.
    void cobrador(int idPessoa, int idFilial) {
        if (!valor("SELECT COUNT(*) FROM cntRepresentante WHERE idPessoa = :p", {{"p", idPessoa}}).toInt())
            insere("INSERT INTO cntRepresentante (idPessoa) VALUES (:p) RETURNING idRepresentante", {{"p", idPessoa}});
        insere("INSERT INTO fidRepresentanteTipoFilial (idRepresentante, idTipoRepresentante, idFilial) VALUES (:p, 5, :f) "
               "RETURNING idRepresentante",
               {{"p", idPessoa}, {"f", idFilial}});
    }
    int status(int id, const QString& nome) {
        return insere("INSERT INTO qrvStatus (idStatus, nmStatus, flAtivo) VALUES (:i, :n, 1) RETURNING idStatus", {{"i", id}, {"n", nome}});
    }

    // A contract with the columns the reports read; `colunas` sets further ones (flCobrarEmDomicilio ...).
    int contrato(int codigo, int titular, int idFilial, int idRua, const QVariantMap& colunas = {}) {
        const int id = insere("INSERT INTO qrvContrato (cdContrato, idPessoa, idFilial, idLogradouro, idStatus, nnEndereco, "
                              "nnDiaVencimento) VALUES (:c, :p, :f, :r, 2, '120', 10) RETURNING idContrato",
                              {{"c", codigo}, {"p", titular}, {"f", idFilial}, {"r", idRua}});
        altera("qrvContrato", "idContrato", id, colunas);
        return id;
    }
    void altera(const QString& tabela, const QString& chave, int id, const QVariantMap& colunas) {
        for (auto it = colunas.begin(); it != colunas.end(); ++it)
            insere("UPDATE " + tabela + " SET " + it.key() + " = :v WHERE " + chave + " = :id RETURNING " + chave,
                   {{"v", it.value()}, {"id", id}});
    }
    int carne(int idContrato, int ano) {
        return insere("INSERT INTO qrvCarne (idContrato, nnAnoCompetencia) VALUES (:c, :a) RETURNING idCarne", {{"c", idContrato}, {"a", ano}});
    }
    int venda(int codigo, int idContrato, int comprador = 0) {
        return insere("INSERT INTO qrvVenda (cdVenda, idContrato, idPessoaCompra, dtVenda) VALUES (:c, :ct, :p, :d) RETURNING idVenda",
                      {{"c", codigo}, {"ct", idContrato > 0 ? QVariant(idContrato) : QVariant()},
                       {"p", comprador > 0 ? QVariant(comprador) : QVariant()}, {"d", QDateTime(QDate(2024, 1, 2), QTime(9, 0))}});
    }
    int item(const QString& nome, const QVariantMap& flags = {}) {
        const int id = insere("INSERT INTO qrvItem (nmItem, idTipoItem) VALUES (:n, 1) RETURNING idItem", {{"n", nome}});
        altera("qrvItem", "idItem", id, flags);
        return id;
    }
    void itemDaVenda(int idVenda, int idItem) {
        insere("INSERT INTO qrvItemVenda (idVenda, idItem, vlItem) VALUES (:v, :i, 100) RETURNING idItemVenda", {{"v", idVenda}, {"i", idItem}});
    }

    // An invoice: reference, due date and value; paid when `pago` is a date (with `vlPago`).
    struct Fatura {
        QString referencia;
        QDateTime vencimento;
        QString valor;
        QVariant pago = {};
        QVariant vlPago = {};
        int excluida = 0;
        int tipo = 10;
    };
    int fatura(const Fatura& f) {
        return insere("INSERT INTO cntFatura (cdReferencia, dtVencimento, vlFatura, dtPago, vlPago, flExcluida, idTipoFatura) "
                      "VALUES (:r, :v, :vl, :p, :vp, :x, :t) RETURNING idFatura",
                      {{"r", f.referencia}, {"v", f.vencimento}, {"vl", f.valor}, {"p", f.pago}, {"vp", f.vlPago}, {"x", f.excluida},
                       {"t", f.tipo}});
    }
    int faturaDoCarne(int idCarne, const Fatura& f) {
        const int id = fatura(f);
        insere("INSERT INTO qrvFaturaCarne (idCarne, idFatura) VALUES (:c, :f) RETURNING idFaturaCarne", {{"c", idCarne}, {"f", id}});
        return id;
    }
    // The open invoice waived through the waiver's procedure: a payment date, 0,00 paid and the
    // waiving user as the write-off user, with its waiver row.
    void dispensa(int idFatura, const QDateTime& quando, int idUsuario = 1) {
        qrv::db::StoredProc sp(con(), QStringLiteral("SPUcntDispensaQrv"));
        sp.setValue("@idFatura", idFatura);
        sp.setValue("@nmLoginConectado", QStringLiteral("maria"));
        sp.setValue("@idUsuario", idUsuario);
        sp.setValue("@dtDispensa", quando);
        sp.setValue("@dsDispensa", QStringLiteral("Dispensa concedida pela diretoria"));
        sp.execProc();
        if (sp.retorno() != 1) throw std::runtime_error("dispensa recusada");
    }
    int faturaDaVenda(int idVenda, Fatura f) {
        f.tipo = 12;
        const int id = fatura(f);
        insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda) VALUES (:f, :v) RETURNING idFaturaVenda", {{"f", id}, {"v", idVenda}});
        return id;
    }

    // The next contract locator (TfrmLocalizaContrato, of the plan contracts) looks the contract of
    // code `codigo` up and confirms it when found.
    void localizaContratoDoPlano(const QString& codigo) {
        dialogos->aoAbrirModal([codigo](QDialog& d) {
            auto& l = dynamic_cast<TfrmLocalizaContrato&>(d);
            l.cmbLocalizaPor->setCurrentIndex(TfrmLocalizaContrato::Contrato);
            l.EdtLocaliza->setText(codigo);
            teste::enter(l.EdtLocaliza);
            return l.qry.isOpen() && !l.qry.isEmpty() ? qrv::ui::mrOk : qrv::ui::mrCancel;
        });
    }
    // The next invoice locator (TfrmLocalizaQuorvanel) looks the contract of code `codigo` up and
    // confirms it when found.
    void localizaContratoNoQuorvanel(const QString& codigo) {
        dialogos->aoAbrirModal([codigo](QDialog& d) {
            auto& l = dynamic_cast<TfrmLocalizaQuorvanel&>(d);
            l.cmbLocalizaPor->setCurrentText("Contrato");
            l.EdtLocaliza->setText(codigo);
            l.btnLocaliza->click();
            return l.qry.isOpen() && !l.qry.isEmpty() ? qrv::ui::mrOk : qrv::ui::mrCancel;
        });
    }

    // The window of `classe` as the menu creates it, shown.
    template <class T>
    std::unique_ptr<T> abre(const QString& classe) {
        const qrv::janelas::TClasseJanela* c = qrv::janelas::RegistroDeJanelas::procura(classe);
        if (!c) throw std::runtime_error("janela não registrada: " + classe.toStdString());
        std::unique_ptr<T> janela(dynamic_cast<T*>(c->cria()));
        if (!janela) throw std::runtime_error("outra classe: " + classe.toStdString());
        // The test owns it: not freed on close behind its back.
        janela->setAttribute(Qt::WA_DeleteOnClose, false);
        janela->show();
        return janela;
    }

    // The next preview: the report it shows exported to PDF; its text (blanks made single, the "fi" and
    // "fl" ligatures pdftotext writes as letters) in `texto`.
    void leAoVisualizar(qrv::report::Report& relatorio, QString& texto) {
        dialogos->aoAbrirModal([this, &relatorio, &texto](QDialog&) {
            const QString pdf = pasta.filePath(QStringLiteral("visualizado%1.pdf").arg(++pdfs));
            relatorio.exportPdf(pdf);
            ultimoPdf = pdf;
            texto = teste::textoDoPdf(pdf).simplified().replace(QChar(0xFB01), QStringLiteral("fi")).replace(QChar(0xFB02), QStringLiteral("fl"));
            return 0;
        });
    }

    // The report shown was laid out from `arquivo`, and every data set, field and variable that layout
    // reads is one the window gave.
    static void confereLayout(const qrv::report::Report& r, const QString& arquivo) {
        EXPECT_EQ(QFileInfo(r.layout().file).fileName(), arquivo);
        confereNomesDoLayout(r);
    }
    // Every data set, field and variable the report's layout names is one the window handed to it.
    static void confereNomesDoLayout(const qrv::report::Report& r) {
        const qrv::report::NamesRead nomes = qrv::report::namesRead(r.layout());
        for (const QString& ds : nomes.dataSets) EXPECT_TRUE(r.dataSet(ds)) << ds.toStdString();
        for (auto it = nomes.fields.begin(); it != nomes.fields.end(); ++it) {
            const auto ds = r.dataSet(it.key());
            if (!ds) continue;
            for (const QString& campo : it.value()) EXPECT_GE(ds->fieldIndex(campo), 0) << it.key().toStdString() << "." << campo.toStdString();
        }
        for (const QString& v : nomes.variables) EXPECT_TRUE(r.variableNames().contains(v.toLower())) << v.toStdString();
    }

    // The rows of a data set the report was given, as "campo|campo": money as "1.234,50", a date as
    // "dd/MM/yyyy", the rest as text; "sem conjunto" when the report has no such data set.
    static QStringList conjunto(const qrv::report::Report& r, const QString& nome, const QStringList& campos) {
        const auto ds = r.dataSet(nome);
        if (!ds) return {"sem conjunto"};
        QStringList out;
        for (int i = 0; i < ds->rowCount(); ++i) {
            QStringList v;
            for (const QString& c : campos) {
                const QVariant x = ds->value(i, ds->fieldIndex(c));
                if (x.userType() == qMetaTypeId<qrv::Money>()) v << x.value<qrv::Money>().toPtBr();
                else if (x.userType() == QMetaType::QDate) v << x.toDate().toString("dd/MM/yyyy");
                else v << x.toString();
            }
            out << v.join('|');
        }
        return out;
    }

    // Ticks the items of a check list whose texts are given.
    static void marca(QListWidget* lista, const QStringList& textos) {
        for (int i = 0; i < lista->count(); ++i)
            lista->item(i)->setCheckState(textos.contains(lista->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    }
    static QStringList textos(const QListWidget* lista) {
        QStringList r;
        for (int i = 0; i < lista->count(); ++i) r << lista->item(i)->text();
        return r;
    }
    static void escolhe(QComboBox* cbb, const QString& texto) { teste::escolhe(cbb, texto); }
    static QStringList itens(const QComboBox* cbb) { return teste::itens(cbb); }
    // The rows of an open query as "col|col|...", from its first row (the query's row kept); a field
    // named vl... as money ("1.234,50"), dt... as "dd/MM/yyyy hh:mm", the others as text.
    static QStringList linhas(qrv::db::Query& q, const QStringList& campos) {
        QStringList r;
        const int atual = q.recNo();
        for (q.first(); !q.eof(); q.next()) {
            QStringList v;
            for (const QString& c : campos) {
                if (c.startsWith("vl")) v << q.asMoney(c).toPtBr();
                else if (c.startsWith("dt")) v << q.asDateTime(c).toString("dd/MM/yyyy hh:mm");
                else v << q.asString(c);
            }
            r << v.join('|');
        }
        q.moveTo(atual);
        return r;
    }

    QTemporaryDir pasta;
    QString ultimoPdf;
    int pdfs = 0;
};
