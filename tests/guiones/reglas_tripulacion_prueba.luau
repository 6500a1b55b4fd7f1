-- The crew's bookkeeping on the game's own rules: seats, roles, the leader, the pilot, sharing.
local W = compilar("motor/mundo", getfenv())()
ponerMetaVector(W.metaVector)
local Tripulacion = W.requerir(W.servidor.Tripulacion)

-- A person as the crew sees one: attributes and whether they are still in the game.
local function persona(nombre)
	local p = W.nuevo("Player")
	p.Name = nombre
	p.Parent = W.servicio("Players")
	return p
end

-- A crew that records every hand-over.
local function crew()
	local cambios = {}
	local c = Tripulacion.nueva(function(rol, p)
		table.insert(cambios, rol .. "=" .. (p and p.Name or "bot"))
	end)
	return c, cambios
end

local function roles(c, p)
	local lista = {}
	for _, rol in { "Capitan", "Piloto", "Combate", "Misiles", "Escudos", "Ingenieria", "Sensores", "Reparacion" } do
		if c.duenos[rol] == p then
			table.insert(lista, rol)
		end
	end
	return table.concat(lista, ",")
end

caso("tomar, soltar y libres: solo lo que aplica cambia de manos", function()
	for _, c in {
		-- { what is done, roles of ana afterwards, roles of leo afterwards }
		{ "ana toma Piloto", { { "tomar", "ana", "Piloto" } }, "Piloto,Combate", "Capitan" },
		{ "el líder no toma más", { { "tomar", "leo", "Piloto" } }, "Combate", "Capitan" },
		{ "el líder no toma libres", { { "libres", "leo" } }, "Combate", "Capitan" },
		{ "un rol ocupado no se toma", { { "tomar", "ana", "Capitan" } }, "Combate", "Capitan" },
		{ "un rol que no existe", { { "tomar", "ana", "Cocinero" } }, "Combate", "Capitan" },
		{ "un rol que no es texto", { { "tomar", "ana", 3 } }, "Combate", "Capitan" },
		{ "libres toma todo lo libre", { { "libres", "ana" } }, "Piloto,Combate,Misiles,Escudos,Ingenieria,Sensores,Reparacion", "Capitan" },
		{ "soltar el propio asiento no vale", { { "soltar", "ana", "Combate" } }, "Combate", "Capitan" },
		{ "soltar un rol tomado", { { "tomar", "ana", "Misiles" }, { "soltar", "ana", "Misiles" } }, "Combate", "Capitan" },
		{ "soltar un rol ajeno no vale", { { "soltar", "ana", "Capitan" } }, "Combate", "Capitan" },
	} do
		local t = crew()
		local gente = { ana = persona("ana"), leo = persona("leo") }
		t:sentar(gente.leo, "Capitan")
		t:sentar(gente.ana, "Combate")
		for _, paso in c[2] do
			local p = gente[paso[2]]
			if paso[1] == "tomar" then
				t:tomar(p, paso[3])
			elseif paso[1] == "soltar" then
				t:soltar(p, paso[3])
			else
				t:tomarLibres(p)
			end
		end
		igual(roles(t, gente.ana), c[3], c[1] .. ": ana")
		igual(roles(t, gente.leo), c[4], c[1] .. ": leo")
	end
end)

caso("sentar y levantar: el líder atado solo sale a la fuerza", function()
	local t, cambios = crew()
	local leo, ana = persona("leo"), persona("ana")
	t:sentar(leo, "Capitan")
	igual(leo:GetAttribute("Lider"), true, "Lider al sentarse de líder")
	t:sentar(ana, "Piloto")
	igual(ana:GetAttribute("Lider"), false, "Lider en otro asiento")
	t.fijo = true
	cierto(t:atado(leo), "atado con fijo")
	igual(t:levantar(leo), false, "levantar al líder atado")
	igual(roles(t, leo), "Capitan")
	cierto(t:levantar(ana), "levantar a otro")
	igual(ana:GetAttribute("Lider"), nil, "sin Lider al levantarse")
	igual(t:sentar(leo, "Piloto"), false, "el líder atado no cambia de asiento")
	igual(t.puestos[leo], "Capitan")
	cierto(t:levantar(leo, true), "a la fuerza")
	igual(roles(t, leo), "")
	igual(t.puestos[leo], nil)
	igual(table.concat(cambios, " "), "Capitan=leo Piloto=ana Piloto=bot Capitan=bot")
end)

caso("cambiar de asiento suelta el anterior y sus roles", function()
	local t = crew()
	local ana = persona("ana")
	t:sentar(ana, "Combate")
	t:tomar(ana, "Misiles")
	t:sentar(ana, "Sensores")
	igual(roles(t, ana), "Sensores")
	igual(t.puestos[ana], "Sensores")
end)

caso("dar solo avisa cuando el dueño cambia", function()
	local t, cambios = crew()
	local ana = persona("ana")
	t:dar("Piloto", ana)
	t:dar("Piloto", ana)
	t:dar("Piloto", nil)
	t:dar("Piloto", nil)
	igual(table.concat(cambios, " "), "Piloto=ana Piloto=bot")
end)

caso("asegurarPiloto: sentado de Piloto, luego quien lo tiene, quien lo soltó al final", function()
	for _, c in {
		-- { seats, extra holdings, released Piloto by, busy, expected pilot }
		{ "nadie sentado", {}, {}, nil, {}, nil },
		{ "el sentado de Piloto", { ana = "Piloto", bea = "Combate" }, {}, nil, {}, "ana" },
		{ "quien tiene Piloto", { bea = "Combate", ana = "Misiles" }, { Piloto = "ana" }, nil, {}, "ana" },
		{ "el de menos roles", { ana = "Combate", bea = "Misiles" }, { Escudos = "ana" }, nil, {}, "bea" },
		{ "quien lo soltó es el último", { ana = "Combate", bea = "Misiles" }, { Piloto = "bea" }, "bea", {}, "ana" },
		{ "el ocupado no cuenta", { ana = "Piloto", bea = "Misiles" }, {}, nil, { ana = true }, "bea" },
		{ "el líder nunca", { leo = "Capitan" }, {}, nil, {}, nil },
	} do
		local t = crew()
		local gente = {}
		local nombres = {}
		for nombre in c[2] do
			table.insert(nombres, nombre)
		end
		table.sort(nombres)
		for _, nombre in nombres do
			gente[nombre] = persona(nombre)
			t:sentar(gente[nombre], c[2][nombre])
		end
		for rol, nombre in c[3] do
			t:tomar(gente[nombre], rol)
		end
		if c[4] then
			t:soltar(gente[c[4]], "Piloto")
		end
		t:asegurarPiloto(function(p)
			return c[5][p.Name] == true
		end)
		local piloto = t.duenos.Piloto
		igual(piloto and piloto.Name or nil, c[6], c[1])
	end
end)

caso("repartir: los roles libres van a quien menos tiene, hasta el tope", function()
	for _, c in {
		-- { seats, cap, roles of each afterwards }
		{ "uno con tope 2 gana uno", { ana = "Combate" }, 2, { ana = "Capitan,Combate" } },
		{ "nadie sentado no cambia nada", {}, 2, {} },
		{ "el líder no recibe", { leo = "Capitan" }, 8, { leo = "Capitan" } },
		{ "dos con tope 4 se reparten", { ana = "Piloto", bea = "Combate" }, 4,
			{ ana = "Capitan,Piloto,Escudos,Sensores", bea = "Combate,Misiles,Ingenieria,Reparacion" } },
		{ "tope 1 no da nada", { ana = "Combate", bea = "Misiles" }, 1, { ana = "Combate", bea = "Misiles" } },
	} do
		local t = crew()
		local gente = {}
		for nombre, rol in c[2] do
			gente[nombre] = persona(nombre)
			t:sentar(gente[nombre], rol)
		end
		t:repartir(c[3])
		for nombre, esperado in c[4] do
			igual(roles(t, gente[nombre]), esperado, c[1] .. ": " .. nombre)
		end
	end
end)
