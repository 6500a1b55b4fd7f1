-- Config's functions, on the game's own rules in a fresh world.
local W = compilar("motor/mundo", getfenv())()
ponerMetaVector(W.metaVector)
local Config = W.requerir(W.compartido.Config)

caso("nombreBot: equipo 1 y 2 por rol, el comodín siempre igual", function()
	for _, c in {
		{ 1, 1, "Tuerca" },
		{ 1, 8, "Engrane" },
		{ 2, 1, "Remache" },
		{ 2, 8, "Antena" },
		{ 3, 1, "Comodín" },
		{ 3, 8, "Comodín" },
	} do
		igual(Config.nombreBot(c[1], c[2]), c[3], `nombreBot({c[1]}, {c[2]})`)
	end
end)

caso("equipo: 1 y 2 son los equipos, cualquier otro lado es el comodín", function()
	for _, c in {
		{ 1, "Vulcano", "Nave Fénix", 1 },
		{ 2, "Glaciar", "Nave Aurora", -1 },
		{ 3, "Comodín", "", 0 },
		{ 0, "Comodín", "", 0 },
	} do
		local e = Config.equipo(c[1])
		igual(e.id, c[2], `equipo({c[1]}).id`)
		igual(e.nave, c[3], `equipo({c[1]}).nave`)
		igual(e.lado, c[4], `equipo({c[1]}).lado`)
	end
end)

caso("mayusculas también sube las vocales con acento y la eñe", function()
	for _, c in {
		{ "Nave Fénix", "NAVE FÉNIX" },
		{ "árbol éxito índice ócalo único", "ÁRBOL ÉXITO ÍNDICE ÓCALO ÚNICO" },
		{ "cañón", "CAÑÓN" },
		{ "pingüino", "PINGÜINO" },
		{ "YA ESTÁ", "YA ESTÁ" },
		{ "👑 Líder", "👑 LÍDER" },
		{ "", "" },
	} do
		igual(Config.mayusculas(c[1]), c[2], "mayusculas")
	end
end)

caso("las búsquedas por id llevan al mismo registro", function()
	for numero, rol in Config.Roles do
		igual(rol.numero, numero, rol.id)
		igual(Config.RolPorId[rol.id], rol, rol.id)
	end
	for _, arma in Config.ArmasLider do
		igual(Config.ArmaLiderPorId[arma.id], arma, arma.id)
	end
end)

caso("cada formato reparte los ocho roles una sola vez", function()
	for _, n in Config.Tamanos do
		local vistos = {}
		local grupos = Config.Formatos[n].zords
		igual(#grupos, n, `grupos del formato {n}`)
		for _, grupo in grupos do
			for _, id in grupo do
				cierto(Config.RolPorId[id], `{id} es un rol`)
				cierto(not vistos[id], `{id} repetido en el formato {n}`)
				vistos[id] = true
			end
		end
		for _, rol in Config.Roles do
			cierto(vistos[rol.id], `{rol.id} falta en el formato {n}`)
		end
	end
end)
