-- Stage 2's floor on the server, the energy zones, the arena's hazards, viruses and points, on
-- the game's own rules.
local DT = 1 / 60

local J = compilar("motor/juego", getfenv())()
J.empezar()
local W = J.W
local RS = W.servicio("ReplicatedStorage")
local CFrame = W.geo.CFrame
local Vector3 = W.geo.Vector3
local Config = W.requerir(W.compartido.Config)
local Movimiento = W.requerir(W.compartido.Movimiento)
local Laberinto = W.requerir(W.compartido.Laberinto)
local Plataformas = W.requerir(W.compartido.Plataformas)
local Flotilla = W.requerir(W.servidor.Flotilla)
local Pilotos = W.requerir(W.servidor.Pilotos)
local marcador = RS.Partida
local yo = W.jugador

local eventos = {}
RS.Accion.OnClientEvent:Connect(function(nombre, ...)
	table.insert(eventos, { nombre = nombre, ... })
end)
local function evento(nombre)
	for _, e in eventos do
		if e.nombre == nombre then
			return e
		end
	end
	return nil
end

local function ahora()
	return W.espacio:GetServerTimeNow()
end

-- n vehicle steps with the clock moving.
local function avanzar(n)
	for _ = 1, n do
		W.reloj += DT
		Flotilla.paso(DT)
	end
end

local function en(x, z, giro)
	return CFrame.new(x, 0, z) * CFrame.Angles(0, giro or 0, 0)
end

-- A plan where nothing ever sinks but the listed platforms (index → warning times).
local function planCon(avisos)
	local plan = {}
	for i = 1, #Plataformas.Lista do
		plan[i] = avisos and avisos[i] or {}
	end
	return plan
end

-- Stage 2 with a fresh floor of format 4 and no vehicles; `plan` replaces the drawn one.
local function etapa2(plan)
	Flotilla.limpiar()
	Flotilla.modo = "zords"
	Flotilla.formato = 4
	Laberinto.activo = false
	local suelo = Flotilla.romperSuelo()
	if plan then
		suelo.plan = plan
	end
	table.clear(eventos)
	return suelo
end

-- A zord of side b with animal `animal` (role number) at (x, z), driven by a person.
local function zord(b, rol, x, z, animal)
	local u = Flotilla.agregar(b, rol, "zord", en(x, z))
	if animal then
		u.animal = animal
		Flotilla.reponer(u, en(x, z))
	end
	u.dueno = yo
	return u
end

local function losaDe(frente, tipo)
	for i, p in Plataformas.Lista do
		if p.tipo == (tipo or "losa") and (frente == nil or p.frente == frente) then
			return i, p
		end
	end
	return nil
end

caso("romper el piso: semilla, hora, rocas y salidas; cerrarlo lo quita todo", function()
	local suelo = etapa2()
	local semilla = marcador:GetAttribute("LavaSemilla")
	cierto(type(semilla) == "number" and semilla >= 1 and semilla <= 1000000 and semilla % 1 == 0, "semilla 1–1000000")
	cerca(marcador:GetAttribute("LavaDesde"), suelo.desde, 1e-9)
	cerca(suelo.desde, ahora(), 1e-9)
	igual(Movimiento.rocas, Plataformas.rocasEn(0), "las rocas del nivel 0")
	-- The client's plan from the published values is the server's.
	local otro = Plataformas.plan(semilla, 4, Config.Fases.zords.dura)
	for i = 1, #Plataformas.Lista do
		igual(#otro[i], #suelo.plan[i])
	end
	-- Vehicles handed out in the first second stand on their lane's spawns.
	Flotilla.emparejar()
	Flotilla.evolucionar()
	for b = 1, 2 do
		for _, u in Flotilla.unidades[b] do
			local x, z = Plataformas.salida(u.frente, u.pareja, Config.Equipos[b].lado)
			cerca(u.x, x, 1e-6, "salida x")
			cerca(u.z, z, 1e-6, "salida z")
			igual(Plataformas.Lista[Plataformas.donde(u.x, u.z)].frente, u.frente, "en su carril")
		end
	end
	Flotilla.cerrarSuelo()
	igual(Flotilla.suelo, nil)
	igual(marcador:GetAttribute("LavaDesde"), nil)
	igual(#Movimiento.rocas, 0)
	etapa2()
	Flotilla.paso(DT)
	cierto(marcador:GetAttribute("Zona") ~= nil and marcador:GetAttribute("Zona2") ~= nil, "una zona por carril")
	Flotilla.limpiar()
	igual(Flotilla.suelo, nil, "limpiar quita el piso")
	igual(marcador:GetAttribute("Zona"), nil, "y las zonas")
end)

caso("la lava: daño por revisión, el agua frena y apaga, quien vuela no se quema", function()
	local agua = losaDe(nil, "agua")
	local hundida = losaDe(1)
	local s = Plataformas.Aviso + Plataformas.Baja + 0.5
	for _, c in {
		-- { where, animal (role number), flying, damage per check, slowed }
		{ "lava", 2, false, Config.Lava.Dano, true }, -- a ground zord
		{ "lava", 8, false, Config.Lava.Dano * Config.Clases.apoyo.Lava, true }, -- support
		{ "lava", 6, true, 0, false }, -- flying
		{ "borde", 2, false, Config.Lava.Dano, true }, -- off the field
		{ "agua", 2, false, 0, true },
		{ "firme", 2, false, 0, false },
	} do
		local suelo = etapa2(planCon({ [hundida] = { 0 } }))
		suelo.desde = ahora() - s
		local p = Plataformas.Lista[if c[1] == "agua" then agua elseif c[1] == "lava" then hundida else losaDe(2)]
		local x, z = p.x, p.z
		if c[1] == "borde" then
			x, z = 0, 436
		end
		local u = zord(1, 3, x, z, c[2])
		if c[3] then
			u.volando = true
		end
		if c[1] == "agua" then
			u.quema, u.pulso = ahora() + 5, ahora() + 1
		end
		suelo.revisar = 0
		local antes = u.vida
		Flotilla.paso(DT)
		local que = `{c[1]}, animal {c[2]}`
		cerca(antes - u.vida, c[4], 1e-6, que .. ": daño")
		igual(u.lento > ahora(), c[5], que .. ": frenado")
		if c[1] == "agua" then
			igual(u.quema, 0, "el agua apaga el fuego")
			igual(u.cfg:GetAttribute("Quema"), 0)
		end
	end
	-- Per second: one check every Config.Lava.Cada.
	local suelo = etapa2(planCon({ [hundida] = { 0 } }))
	suelo.desde = ahora() - s
	local p = Plataformas.Lista[hundida]
	local u = zord(1, 3, p.x, p.z, 2)
	u.vida, u.vidaMax = 1e5, 1e5
	suelo.revisar = 0
	avanzar(120)
	local porSegundo = (1e5 - u.vida) / 2
	cierto(math.abs(porSegundo - Config.Lava.Dano / Config.Lava.Cada) <= Config.Lava.Dano / 2 + 1e-6,
		`unos {Config.Lava.Dano / Config.Lava.Cada} por segundo, no {porSegundo}`)
end)

caso("la lava acaba a un zord: el que lo empujó se lo lleva, si no nadie", function()
	local hundida = losaDe(1)
	for _, c in {
		-- { pushed by a rival within Culpa, event, side scoring }
		{ true, "derribo" },
		{ false, "quemado" },
	} do
		local suelo = etapa2(planCon({ [hundida] = { 0 } }))
		suelo.desde = ahora() - (Plataformas.Aviso + Plataformas.Baja + 0.5)
		local p = Plataformas.Lista[hundida]
		local v = zord(2, 3, p.x, p.z)
		local a = zord(1, 3, 200, 0)
		v.vida = 5
		if c[1] then
			v.culpa, v.culpaHasta = a, ahora() + Config.Lava.Culpa
		end
		suelo.revisar = 0
		Flotilla.paso(DT)
		igual(v.viva, false, "se la tragó la lava")
		local e = evento(c[2])
		cierto(e ~= nil, "evento " .. c[2])
		if c[1] then
			igual(e[1], 1, "del lado que empujó")
			igual(e[2], "lava", "con la lava como arma")
			cerca(Flotilla.puntos[1], 5, 1e-9, "los puntos del daño")
		else
			igual(Flotilla.puntos[1] + Flotilla.puntos[2], 0, "nadie suma")
		end
	end
end)

caso("las zonas de energía: dueño, disputa y puntos por segundo", function()
	-- Format 4 (two lanes): held alone for 10 s gives 25 points.
	local suelo = etapa2(planCon())
	Flotilla.paso(DT)
	local z = Flotilla.zonas[1]
	cierto(z.lugar ~= nil and Plataformas.Lista[z.lugar].frente == 1, "la zona 1 en su carril")
	cierto(evento("zona") ~= nil, "se anuncia")
	z.cambia = ahora() + 100
	Flotilla.zonas[2].cambia = ahora() + 100
	local u = zord(1, 3, z.x, z.z)
	igual(Flotilla.zonaDe(u), z, "la zona de su carril")
	Flotilla.paso(DT)
	igual(z.dueno, 1)
	igual(marcador:GetAttribute("Zona"), Vector3.new(z.x, 1, z.z), "publicada")
	local antes = Flotilla.puntos[1]
	avanzar(600)
	cerca(Flotilla.puntos[1] - antes, 25, 0.1, "25 puntos en 10 s")
	igual(marcador:GetAttribute("Puntos1"), math.floor(Flotilla.puntos[1]))
	local r = zord(2, 3, z.x + 5, z.z)
	Flotilla.paso(DT)
	igual(z.dueno, 3, "disputada")
	antes = Flotilla.puntos[1]
	Flotilla.paso(DT)
	igual(Flotilla.puntos[1], antes, "disputada no da puntos")
	r.volando, u.volando = true, true
	Flotilla.paso(DT)
	igual(z.dueno, 0, "quien vuela no cuenta")
	-- A zone whose platform warns-and-sinks moves; with no firm slab in its lane it stays.
	local avisos = {}
	for i, p in Plataformas.Lista do
		if p.frente == 1 and p.tipo == "losa" then
			avisos[i] = { 0 }
		end
	end
	suelo = etapa2(planCon(avisos))
	suelo.desde = ahora() - (Plataformas.Aviso + 0.5)
	Flotilla.zonas[1] = { x = 1, z = 2, cambia = 0, lugar = nil, dueno = 0 }
	Flotilla.paso(DT)
	igual(Flotilla.zonas[1].lugar, nil, "sin losa firme se queda")
	igual(Flotilla.zonas[1].x, 1)
	cierto(Flotilla.zonas[2].lugar ~= nil, "la otra se mueve")
	igual(suelo, Flotilla.suelo)
end)

caso("los bots en la lava: huyen de la losa que se hunde y prefieren su carril", function()
	local hundida, p = losaDe(1)
	local s = Plataformas.Aviso + Plataformas.Baja + 0.5
	local plan = planCon({ [hundida] = { 0 } })
	local suelo = { plan = plan, desde = ahora() - s }
	local u = { tipo = "zord", x = p.x, z = p.z, giro = 0, vel = 0, viva = true, vida = 100, vidaMax = 100,
		frente = 1, energia = 100, listoSalto = 0 }
	local lejano = { x = p.x + 300, z = p.z, viva = true, frente = 1 }
	Pilotos.unidad(u, { lejano }, Config.Zord, ahora(), 0.2, nil, suelo, "terrestre", { u })
	local r = Plataformas.Lista[Plataformas.refugio(plan, u.x, u.z, s)]
	local giro = math.atan2(-(r.x - u.x), -(r.z - u.z))
	local quiere = -((giro - u.giro + math.pi) % (2 * math.pi) - math.pi) * 2.5
	cerca(u.lado, math.clamp(quiere, -1, 1), 1e-9, "gira hacia la losa firme más cercana")
	-- Target choice: one of another lane 100 nearer still loses to its own lane's.
	local medio = Plataformas.Lista[Plataformas.donde(-135.1, 0)]
	igual(medio.frente, 1)
	u.x, u.z = medio.x, medio.z
	local propio = { x = u.x, z = u.z - 200, viva = true, frente = 1 }
	local otro = { x = u.x + 100, z = u.z, viva = true, frente = 2 }
	local firme = { plan = planCon(), desde = ahora() }
	local t = ahora()
	local function decide(metas)
		u.piloto = { espera = 0, atorado = 0, retro = 0, humor = 0, x = u.x, z = u.z }
		Pilotos.unidad(u, metas, Config.Zord, t, 0.2, nil, firme, "terrestre", { u })
		return u.lado, u.avance
	end
	local l1, a1 = decide({ otro, propio })
	local l2, a2 = decide({ propio })
	local l3 = decide({ otro })
	igual(l1, l2, "va por el de su carril")
	igual(a1, a2)
	cierto(l3 ~= l1, "el otro pide otro rumbo")
end)

local Trampas = W.requerir(W.compartido.Trampas)
local Partida = W.requerir(W.servidor.Partida)
local listas = {}
marcador.Enjambre.OnClientEvent:Connect(function(lista)
	table.insert(listas, lista)
end)

-- Stage 1 or 2 without floor, no vehicles, no viruses.
local function etapa(modo)
	Flotilla.limpiar()
	Flotilla.modo = modo
	Flotilla.formato = 4
	Laberinto.activo = false
	Movimiento.rocas = {}
	table.clear(eventos)
	table.clear(listas)
end

local function vivos()
	local n = 0
	for _ in Flotilla.virus do
		n += 1
	end
	return n
end

caso("las olas de virus: cuántos, dónde, su vida y los números del 1 al 200 en ciclo", function()
	for _, c in {
		-- { stage, distance from the centre, health }
		{ "tanques", 0.85 * Config.Arena.Radio, Config.Virus.Vida.tanques },
		{ "zords", 0.9 * Config.Arena.RadioGrande, Config.Virus.Vida.zords },
	} do
		etapa(c[1])
		Flotilla.invadir(10)
		igual(vivos(), 10, c[1])
		for id, v in Flotilla.virus do
			igual(v.id, id)
			cerca(math.sqrt(v.x * v.x + v.z * v.z), c[2], 1e-6, c[1] .. ": en el borde")
			igual(v.vida, c[3], c[1] .. ": vida")
		end
		Flotilla.paso(DT)
		local ultima = listas[#listas]
		igual(#ultima, 10, "el enjambre lleva a todos")
		for _, p in ultima do
			local v = Flotilla.virus[math.floor(p.Y + 0.5)]
			cierto(v ~= nil, "el número va en Y")
			cerca(p.X, v.x, 1e-3)
		end
	end
	-- Numbers cycle 1 → 200 → 1: a wave of 200 uses every number once, the next goes on.
	etapa("zords")
	Flotilla.invadir(200)
	igual(vivos(), 200, "doscientos a la vez")
	for id = 1, 200 do
		cierto(Flotilla.virus[id] ~= nil, "el número " .. id)
	end
	Flotilla.sinVirus()
	igual(#listas[#listas], 0, "sin virus: una lista vacía enseguida")
	Flotilla.invadir(3)
	igual(vivos(), 3)
	local primero = nil
	for id in Flotilla.virus do
		if Flotilla.virus[(id - 2) % 200 + 1] == nil then
			primero = id
		end
	end
	cierto(primero ~= nil, "hay un primero")
	cierto(Flotilla.virus[primero % 200 + 1] and Flotilla.virus[(primero + 1) % 200 + 1], "seguidos en ciclo")
end)

caso("un virus persigue, muerde sin dar puntos y muere dando puntos a quien lo mata", function()
	etapa("zords")
	local u = zord(1, 3, 0, 0)
	u.vida, u.vidaMax = 1000, 1000
	Flotilla.invadir(1)
	local v = next(Flotilla.virus) and Flotilla.virus[next(Flotilla.virus)]
	v.x, v.z = 0, -100
	Flotilla.paso(DT)
	local d = math.sqrt(v.x * v.x + v.z * v.z)
	local paso = Config.Virus.Velocidad * DT
	cerca(math.sqrt(v.x * v.x + (v.z + 100) ^ 2), paso, 1e-6, "se mueve a su velocidad")
	cierto(100 - d >= paso * math.cos(0.6) - 1e-9, "hacia él, con su bamboleo")
	-- Touching: bites every Cada s, for Dano, nobody scores.
	v.x, v.z = 0, -(Config.Zord.Radio + 2)
	local t0 = W.espacio:GetServerTimeNow()
	avanzar(math.ceil(2 * Config.Virus.Cada / DT) - 1)
	cerca(1000 - u.vida, 2 * Config.Virus.Dano, 1e-6, "dos mordidas en dos intervalos")
	igual(Flotilla.puntos[1] + Flotilla.puntos[2], 0, "las mordidas no dan puntos")
	cierto(W.espacio:GetServerTimeNow() > t0)
	-- Killed by a weapon (×1.6): side 1 scores, event "virus".
	for _, c in {
		-- { how, side that scores }
		{ "arma", 1 },
		{ "embiste", 2 },
	} do
		etapa("zords")
		Flotilla.invadir(1)
		local id = next(Flotilla.virus)
		v = Flotilla.virus[id]
		local quien
		if c[1] == "arma" then
			quien = zord(1, 3, 0, 0)
			v.x, v.z = 0, -20
			v.vida = Config.Zord.Dano * 1.6 - 0.5
			Flotilla.pedir(quien, "ataque")
		else
			quien = zord(2, 3, 0, 0)
			v.x, v.z = 0, -(Config.Zord.Radio + 2)
			quien.impulso = W.espacio:GetServerTimeNow() + 1
			Flotilla.paso(DT)
		end
		igual(Flotilla.virus[id], nil, c[1] .. ": muere")
		cerca(Flotilla.puntos[c[2]], Config.Virus.Puntos, 1e-6, c[1] .. ": puntos")
		local e = evento("virus")
		cierto(e ~= nil, c[1] .. ": evento")
		igual(e[2], c[2])
		cerca(e[1].Y, 4, 1e-9)
	end
	-- A missile hits a virus in its way.
	etapa("tanques")
	local a = Flotilla.agregar(1, 4, "tanque", en(0, 0), "misiles")
	a.dueno = yo
	Flotilla.invadir(1)
	local id = next(Flotilla.virus)
	v = Flotilla.virus[id]
	v.x, v.z = 0, -60
	Flotilla.pedir(a, "ataque")
	avanzar(90)
	igual(Flotilla.virus[id], nil, "el misil lo alcanza")
end)

caso("trampas, pozas y géiseres del laberinto", function()
	-- A trap hurts only while active.
	local trampa = Trampas.Lista[1]
	for _, c in {
		-- { kind, seconds into the trap's period, damage }
		{ "tanque", 0.5, 0 },
		{ "tanque", Trampas.Aviso + 0.5, Trampas.Dano },
		{ "zord", Trampas.Aviso + 0.5, Trampas.Dano * 1.5 },
		{ "tanque", Trampas.Aviso + Trampas.Activa + 0.5, 0 },
	} do
		etapa("tanques")
		-- Move the clock to the wanted moment of the trap's period.
		local t = W.espacio:GetServerTimeNow()
		local k = (t + trampa.fase) % Trampas.Periodo
		W.reloj += (c[2] - k) % Trampas.Periodo
		local u = Flotilla.agregar(1, 3, c[1], en(trampa.x, trampa.z))
		u.dueno = yo
		local antes = u.vida
		Flotilla.paso(DT)
		cerca(antes - u.vida, c[3], 1e-6, `{c[1]} a {c[2]} s`)
	end
	-- A pool slows and puts out fire; a spouting geyser heals.
	etapa("tanques")
	Laberinto.armar(4)
	local poza = Laberinto.pozas[1]
	local u = Flotilla.agregar(1, 3, "tanque", en(poza.x, poza.z))
	u.dueno = yo
	u.quema = W.espacio:GetServerTimeNow() + 5
	Flotilla.paso(DT)
	cierto(u.lento > W.espacio:GetServerTimeNow(), "la poza frena")
	igual(u.quema, 0, "y apaga")
	local g = Laberinto.geiseres[1]
	local t = W.espacio:GetServerTimeNow()
	W.reloj += (-(t + g.desfase)) % Laberinto.Geiser.cada + 0.1
	etapa("tanques")
	u = Flotilla.agregar(1, 3, "tanque", en(g.x, g.z))
	u.dueno = yo
	u.vida = 10
	Flotilla.paso(DT)
	cerca(u.vida, 10 + Laberinto.Geiser.cura, 1e-6, "el géiser cura")
	cerca(u.cfg:GetAttribute("Geiser"), W.espacio:GetServerTimeNow(), 1e-6)
end)

caso("los puntos: solo en las primeras etapas, y reparten la vida extra en la fusión", function()
	etapa("zords")
	Flotilla.sumar(1, 10)
	Flotilla.sumar(3, 10)
	igual(Flotilla.puntos[1], 10)
	Flotilla.modo = "robots"
	Flotilla.sumar(1, 10)
	igual(Flotilla.puntos[1], 10, "no en la pelea final")
	for _, c in {
		-- { points of side 1, of side 2, extra health of side 1 }
		{ 300, 100, 0.75 },
		{ 0, 0, 0.5 },
		{ 50, 0, 1 },
	} do
		etapa("zords")
		Flotilla.puntos = { c[1], c[2] }
		Partida.cambiar("fusion")
		local r1, r2 = Partida.bandos[1].robot, Partida.bandos[2].robot
		igual(r1.vidaMax, math.floor(Config.Robot.Vida + Config.Robot.VidaExtra * c[3]), `{c[1]} contra {c[2]}`)
		igual(r2.vidaMax, math.floor(Config.Robot.Vida + Config.Robot.VidaExtra * (1 - c[3])))
		Partida.cambiar("espera")
		igual(marcador:GetAttribute("Puntos1"), 0, "la espera pone los puntos en 0")
	end
end)
