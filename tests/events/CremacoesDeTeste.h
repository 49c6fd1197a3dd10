/*
 * Seeds the rows a cremation needs, drives the register's window through its own controls and
 * reads the tables back as text. The helpers look for the names and codes that SetUp inserts, so a
 * changed seed has to be followed there. A new cremation goes from the include button through
 * preencheEvento and the person's fields to the save button. Answers to modal dialogs are handed
 * to dialogos before the click that opens them.
 */
#pragma once
// Fixture of the cremation tests: the cremation types (a whole body, a body member) beside a burial
// type of another group, a signatory of each kind with a street, the combos' rows, and the clerk's
// steps on the cremation register.
#include "events/ufrmCadCremacao.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/ui/IntegerEdt.h"
#include "records/tbgPessoa.h"
#include "registers/ufrmCadPessoaFisica.h"
#include "registers/ufrmCadPessoaJuridica.h"
#include "support/CombosDeTeste.h"
#include "support/TesteComBanco.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <memory>
#include <ostream>
#include <stdexcept>

// GoogleTest finds this overload by argument-dependent lookup and prints readable quoted text in a
// failed assertion.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// findChild gives null both for an unknown name and for a control of another type than T. The
// throw turns either case into a failure that names the control, instead of a null dereference.
template <class T>
T* controleDaCremacao(QWidget& w, const QString& nome) {
    T* c = w.findChild<T*>(nome);
    if (!c) throw std::runtime_error("no control " + nome.toStdString());
    return c;
}

class CremacoesDeTeste : public TesteComBanco {
protected:
    // The base class runs first because con() and local are used right after it. Parent rows
    // precede their children, which need the generated keys.
    void SetUp() override {
        TesteComBanco::SetUp();
        local->nmLogin = "maria";
        usuario = insere("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica) VALUES ('Maria Operadora', 1) RETURNING idPessoa");
        insere("INSERT INTO segUsuario (idPessoa, nmLogin) VALUES (:p, 'maria') RETURNING idPessoa", {{"p", usuario}});
        local->idUsuario = usuario;
        local->Permissoes = QStringList{"23296", "23297"};
        // Types 20 and 21 share group 5 and differ in their flags: 20 registers a deceased, 21 a
        // body member. Type 1 has the same flags as 20, so only its group, 1, sets it apart.
        executa("INSERT INTO qrvTipoEvento (idTipoEvento, nmTipoEvento, flCadastraFalecido, flCadastraMembroCorpo, idTipoGrupoEvento) "
                "VALUES (20, 'Cremação de Corpo', 1, 0, 5), (21, 'Cremação de Membro', 0, 1, 5), (1, 'Inumação', 1, 0, 1)");
        executa("INSERT INTO qrvTipoSepultamento (dsTipoSepultamento) VALUES ('Sepultamento')");
        executa("INSERT INTO tbgReligiao (nmReligiao) VALUES ('Católica')");
        executa("INSERT INTO tbgParentesco (dsParentesco) VALUES ('Pai')");
        executa("INSERT INTO qrvCartorio (idCartorio, nmCartorio) VALUES (67, 'Cartório Central')");
        const int ce = insere("INSERT INTO tbgEstado (sgEstado, nmEstado) VALUES ('CE', 'Ceará') RETURNING idEstado");
        const int sp = insere("INSERT INTO tbgEstado (sgEstado, nmEstado) VALUES ('SP', 'São Paulo') RETURNING idEstado");
        const int fortaleza = insere("INSERT INTO tbgCidade (nmCidade, idEstado) VALUES ('Fortaleza', :e) RETURNING idCidade", {{"e", ce}});
        insere("INSERT INTO tbgCidade (nmCidade, idEstado) VALUES ('Campinas', :e) RETURNING idCidade", {{"e", sp}});
        const int centro = insere("INSERT INTO tbgBairro (nmBairro, idCidade) VALUES ('Centro', :c) RETURNING idBairro", {{"c", fortaleza}});
        rua = insere("INSERT INTO tbgLogradouro (nmLogradouro, idBairro, cdCEP) VALUES ('Rua das Flores', :b, '60000000') RETURNING idLogradouro",
                     {{"b", centro}});
        joana = insere("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica, cdFoneSMS, cdTelefones) VALUES ('Joana Signatária', 1, "
                       "'85988887777', '8532221111') RETURNING idPessoa");
        executa("INSERT INTO tbgPessoaFisica (idPessoa, cdCPF, cdRG, dtNascimento) VALUES (:p, '12345678909', 'MG-123', :d)",
                {{"p", joana}, {"d", QDateTime(QDate(1970, 5, 4), QTime(0, 0))}});
        paz = insere("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica) VALUES ('Funerária Paz', 0) RETURNING idPessoa");
        executa("INSERT INTO tbgPessoaJuridica (idPessoa, nmRazaoSocial, cdCNPJ) VALUES (:p, 'Paz Serviços Funerários Ltda', "
                "'11222333000181')",
                {{"p", paz}});
        // Runs after the last person insert so that the folded copy of the name covers the people
        // seeded above. A person a test adds later with insere is not covered by this call.
        qrv::db::rebuildFoldedCopy(con(), qrv::registros::pessoas::kNomeDaPessoa);
        // Fixes the clock at 02/03/2026 14:05:09.042, the same day as the helpers' default event
        // date.
        defineAgora(QDateTime(QDate(2026, 3, 2), QTime(14, 5, 9, 42)));
    }

    void executa(const QString& sql, const QVariantMap& valores = {}) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind(valores);
        q.exec();
    }
    // Needs a statement with a RETURNING clause: it is opened like a query, and the first column
    // of its first row is the result.
    int insere(const QString& sql, const QVariantMap& valores = {}) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind(valores);
        q.open();
        return q.value(0).toInt();
    }
    // The rows of `sql` as "col|col", in order.
    QStringList linhas(const QString& sql, const QVariantMap& valores = {}) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind(valores);
        q.open();
        QStringList r;
        for (; !q.eof(); q.next()) {
            QStringList v;
            // A NULL and an empty text both become an empty piece, so a row of 'Ana' and NULL
            // reads "Ana|".
            for (int i = 0; i < q.fieldCount(); ++i) v << q.value(i).toString();
            r << v.join('|');
        }
        return r;
    }
    QStringList historico(int idCremacao) {
        return linhas("SELECT dsOperacao, dsHistorico FROM qrvCremacaoHistorico WHERE idCremacao = :c ORDER BY idHistorico",
                      {{"c", idCremacao}});
    }

    // ---- The clerk on the cremation register ----

    std::unique_ptr<TfrmCadCremacao> abre() {
        auto j = std::make_unique<TfrmCadCremacao>();
        j->show();
        return j;
    }
    static QLineEdit* edt(QWidget& j, const QString& nome) { return controleDaCremacao<QLineEdit>(j, nome); }
    static QComboBox* cbb(QWidget& j, const QString& nome) { return controleDaCremacao<QComboBox>(j, nome); }
    static void escolhe(QComboBox* c, const QString& texto) {
        teste::escolhe(c, texto);
        // QComboBox emits activated only when a user picks an item, so a choice made in code emits
        // it by hand to run the handlers bound to it.
        emit c->activated(c->currentIndex());
    }
    // The signatory found by name in the person register of its kind and confirmed.
    template <class Cadastro>
    void escolheSignatario(TfrmCadCremacao& j, const QString& nome, const char* botao) {
        // Registered before the click below, which opens the dialog this lambda answers. The cast
        // to a reference throws std::bad_cast if a dialog of another class opens.
        dialogos->aoAbrirModal([nome](QDialog& d) {
            auto& p = dynamic_cast<Cadastro&>(d);
            if (p.Op == TOperacao::i) p.tbtCancela->click();
            p.cmbLocalizaPor->setCurrentIndex(0);
            p.EdtTextoLocaliza->setText(nome);
            p.BtnLocaliza->click();
            p.btnOK->click();
            return p.result();
        });
        controleDaCremacao<QAbstractButton>(j, botao)->click();
    }
    void escolheJoana(TfrmCadCremacao& j) { escolheSignatario<TfrmCadPessoaFisica>(j, "Joana", "btnSignatarioPF"); }
    static void escolheEndereco(TfrmCadCremacao& j) {
        // The order follows the seeded chain of keys, state to city to district to street, and
        // each choice fires activated before the next combo is used.
        escolhe(cbb(j, "cmbEstado"), "CE");
        escolhe(cbb(j, "cmbCidade"), "Fortaleza");
        escolhe(cbb(j, "cmbBairro"), "Centro");
        escolhe(cbb(j, "cmbLogradouro"), "Rua das Flores");
    }
    // The event page of a new cremation: type, date, hours, address number and the oven.
    void preencheEvento(TfrmCadCremacao& j, const QString& tipo, const QString& data = "02/03/2026") {
        escolheJoana(j);
        escolheEndereco(j);
        escolhe(cbb(j, "CmbTipo"), tipo);
        edt(j, "edtDataEvento")->setText(data);
        edt(j, "edtHoraInicio")->setText("09:15");
        edt(j, "edtHoraFinal")->setText("11:05");
        edt(j, "edtNumero")->setText("120");
        controleDaCremacao<TIntegerEdt>(j, "edtForno")->SetValor(7);
        edt(j, "edtOperador")->setText("Carlos Forno");
        edt(j, "edtMicroFilmagem")->setText("MF-9");
        edt(j, "edtMatricula")->setText("0001-55");
        edt(j, "edtCertidaoObito")->setText("CO-1234");
    }
    // A new cremation of a whole body, saved; its key.
    int novaCremacaoDeCorpo(TfrmCadCremacao& j, const QString& nome = "Ana Souza", const QString& data = "02/03/2026") {
        j.tbtInclui->click();
        preencheEvento(j, "Cremação de Corpo", data);
        edt(j, "edtNomeFalecido")->setText(nome);
        // Death stays at 01/03/2026 whatever `data` holds, one day before the default event date.
        // A test that passes an earlier `data` gets a death after the event.
        edt(j, "edtFalecimento")->setText("01/03/2026");
        edt(j, "edtNascimento")->setText("10/10/1940");
        edt(j, "edtPai")->setText("José Souza");
        edt(j, "edtMae")->setText("Rita Souza");
        j.tbtGrava->click();
        // The key comes from the window after the save, not from the table; a test that must prove
        // the row exists reads it with linhas.
        return static_cast<int>(j.ChaveID);
    }
    // A new cremation of a body member, saved; its key.
    int novaCremacaoDeMembro(TfrmCadCremacao& j, const QString& data = "02/03/2026") {
        j.tbtInclui->click();
        preencheEvento(j, "Cremação de Membro", data);
        edt(j, "edtNomePessoa")->setText("Pedro Lima");
        edt(j, "edtMaeMembro")->setText("Clara Lima");
        edt(j, "edtMembro")->setText("Mão direita");
        j.tbtGrava->click();
        return static_cast<int>(j.ChaveID);
    }
    static QStringList itens(const QComboBox* c) { return teste::itens(c); }
    static void procura(TfrmCadCremacao& j, int modo, const QString& texto) {
        j.cmbLocalizaPor->setCurrentIndex(modo);
        // The mode is announced before the text goes in, so what the form does on a change of mode
        // happens ahead of the typing.
        emit j.cmbLocalizaPor->activated(modo);
        j.EdtTextoLocaliza->setText(texto);
        j.BtnLocaliza->click();
    }

    int usuario = 0;
    int rua = 0;
    int joana = 0;
    int paz = 0;
};
