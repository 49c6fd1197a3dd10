#pragma once
// TDMPai: the base data module. It holds the one database connection ADOConnection1 and the
// ready-made procedure components that routines of several subsystems fill by parameter name,
// execute and read back. Components are created with their parameters and looked up by name.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QString>
#include <map>
#include <memory>

class TDMPai {
public:
    TDMPai();
    virtual ~TDMPai();
    TDMPai(const TDMPai&) = delete;
    TDMPai& operator=(const TDMPai&) = delete;

    qrv::db::Connection ADOConnection1;

    // The permission query and the slip generators' query (no stored text).
    std::unique_ptr<qrv::db::Query> qryPermissoes;
    std::unique_ptr<qrv::db::Query> qryGeraBoleto;

    // A procedure component by its component name (SPIFatura, SPIitauBoleto_nnNossoNumero, ...).
    // Throws DbError naming an unknown component.
    qrv::db::StoredProc& Componente(const QString& nomeComponente);
    bool TemComponente(const QString& nomeComponente) const;
    QStringList NomesDosComponentes() const;

protected:
    // Declares a component: its name, the stored procedure it runs, and returns it for its parameters.
    qrv::db::StoredProc& Declara(const QString& nomeComponente, const QString& procedimento);

private:
    void DeclaraFaturas();
    void DeclaraRecorrenciaEToken();
    void DeclaraBoletoUnificado();
    void DeclaraBoletosPorBanco();
    void DeclaraDebitosPorBanco();
    std::map<QString, std::unique_ptr<qrv::db::StoredProc>> m_componentes;  // by lower-case name
};
