-- Giant robots on the game's own rules: damage with its minimum health, mirrors and shields,
-- parts and repairs, the action table, moving and punching, techniques, zones, and the
-- construction and dressing of every type.
local W = compilar("motor/mundo", getfenv(0))()
ponerMetaVector(W.metaVector)
local CFrame, Vector3 = W.geo.CFrame, W.geo.Vector3

local function modulo(carpeta, nombre)
	return W.requerir(carpeta:FindFirstChild(nombre))
end
local Config = modulo(W.compartido, "Config")
local Zevozuv = modulo(W.compartido, "Zevozuv")
local Robot = modulo(W.compartido, "Robot")
local Corazas = modulo(W.compartido, "Corazas")
local Zonas = modulo(W.compartido, "Zonas")
local Cuerpo = modulo(W.compartido, "Cuerpo")
local Mando = modulo(W.servidor, "Mando")
local Tecnicas = modulo(W.servidor, "Tecnicas")

local eventos = {}
Tecnicas.iniciar(function(nombre, ...)
	table.insert(eventos, { nombre, ... })
end)

local carpeta = W.nuevo("Folder")
carpeta.Name = "Robots"
carpeta.Parent = W.espacio

local function base(bando)
	local mira = if Config.Equipos[bando].lado > 0 then CFrame.identity else CFrame.Angles(0, math.pi, 0)
	return mira * CFrame.new(0, 0, Config.Robot.Inicio)
end

-- Two fighting robots (match health), side 1 and side 2, facing each other.
local function par(tipo1, tipo2)
	for _, m in carpeta:GetChildren() do
		m:Destroy()
	end
	local rs = {}
	for b = 1, 2 do
		local modelo = Robot.construir(carpeta, Config.Equipos[b], base(b))
		rs[b] = Mando.nuevo(modelo, base(b), b)
	end
	if tipo1 then
		Mando.ponerZelan(rs[1], tipo1)
	end
	if tipo2 then
		Mando.ponerZelan(rs[2], tipo2)
	end
	for b = 1, 2 do
		Mando.reiniciar(rs[b], Config.Robot.Vida, 4)
	end
	table.clear(eventos)
	return rs[1], rs[2]
end

local function avanzarReloj(s)
	W.reloj += s
end

local function ahora()
	return W.reloj
end

local function finito(x)
	return x == x and x > -math.huge and x < math.huge
end

-- herir ------------------------------------------------------------------------------------

-- Each case prepares victim v and attacker a (or none), strikes v with `dano`, and expects
-- the victim's health, the attacker's health and the returned damage.
local function factor(r)
	return r.zelan.recibe
end

caso("herir: tope, espejo, escudo, órdenes y efectos", function()
	local casos = {
		{ "golpe simple", 100, function() end,
			function(v, a) return 3500 - 100 * factor(v), 3500, 100 * factor(v) end },
		{ "tope: de 380 a 350 con un golpe de 100", 100, function(v)
			v.vida, v.tope = 380, 350
		end, function() return 350, 3500, 30 end },
		{ "ya bajo su tope: no pierde nada", 100, function(v)
			v.vida, v.tope = 300, 350
		end, function() return 300, 3500, 0 end },
		{ "espejo: el atacante recibe la mitad", 100, function(v)
			Mando.efecto(v, "espejo", 5)
		end, function(v, a) return 3500, 3500 - 50 * factor(v), 0 end },
		{ "espejo dentro del tope del atacante", 1000, function(v, a)
			Mando.efecto(v, "espejo", 5)
			a.vida, a.tope = 400, 380
		end, function() return 3500, 380, 0 end },
		{ "dos espejos: la mitad vuelve una sola vez", 100, function(v, a)
			Mando.efecto(v, "espejo", 5)
			Mando.efecto(a, "espejo", 5)
		end, function(v, a) return 3500, 3500 - 50 * factor(v), 0 end },
		{ "escudo arriba deja pasar la cuarta parte", 100, function(v)
			v.modelo:SetAttribute("Escudo", true)
		end, function(v) return 3500 - 25 * factor(v), 3500, 25 * factor(v) end },
		{ "perfora el escudo", 100, function(v)
			v.modelo:SetAttribute("Escudo", true)
		end, function(v) return 3500 - 100 * factor(v), 3500, 100 * factor(v) end, true },
		{ "práctica: nada", 100, function(v)
			v.practica = true
		end, function() return 3500, 3500, 0 end },
		{ "órdenes: al ataque contra defiendan", 100, function(v, a)
			a.modelo:SetAttribute("Orden", 2)
			v.modelo:SetAttribute("Orden", 3)
		end, function(v) return 3500 - 100 * 1.25 * 0.75 * factor(v), 3500, 100 * 1.25 * 0.75 * factor(v) end },
		{ "efectos del atacante y de la víctima", 100, function(v, a)
			Mando.efecto(a, "sobrecarga", 5)
			Mando.efecto(a, "premio", 5)
			Mando.efecto(a, "fijado", 5)
			Mando.efecto(v, "marcado", 5)
			Mando.efecto(v, "coraza", 5)
		end, function(v)
			local d = 100 * factor(v) * 1.25 * 1.2 * 1.12 * 1.35 * 0.6
			return 3500 - d, 3500, d
		end },
		{ "atacante debilitado", 100, function(v, a)
			a.debil = 0.5
		end, function(v) return 3500 - 50 * factor(v), 3500, 50 * factor(v) end },
		{ "un efecto vencido no cuenta", 100, function(v)
			Mando.efecto(v, "coraza", 1)
			avanzarReloj(2)
		end, function(v) return 3500 - 100 * factor(v), 3500, 100 * factor(v) end },
	}
	for _, c in casos do
		local nombre, dano, preparar, esperar, perfora = c[1], c[2], c[3], c[4], c[5]
		local v, a = par()
		preparar(v, a)
		local hecho = Mando.herir(v, a, dano, perfora)
		local vidaV, vidaA, devuelto = esperar(v, a)
		cerca(v.vida, vidaV, 1e-6, nombre .. ": víctima")
		cerca(a.vida, vidaA, 1e-6, nombre .. ": atacante")
		cerca(hecho, devuelto, 1e-6, nombre .. ": devuelto")
		igual(v.modelo:GetAttribute("Vida"), math.ceil(v.vida), nombre .. ": atributo Vida")
	end
end)

caso("herir sin robot atacante: los factores del atacante valen 1", function()
	local casos = {
		{ "normal", function() end, function(v) return 100 * factor(v) end },
		{ "con orden propia", function(v)
			v.modelo:SetAttribute("Orden", 2)
		end, function(v) return 100 * 1.15 * factor(v) end },
		{ "con escudo", function(v)
			v.modelo:SetAttribute("Escudo", true)
		end, function(v) return 25 * factor(v) end },
		{ "con espejo: nadie recibe el reflejo", function(v)
			Mando.efecto(v, "espejo", 5)
		end, function() return 0 end },
	}
	for _, c in casos do
		local v, a = par()
		a.debil = 0.1 -- the rival's weakness must not count without an attacker
		c[2](v)
		local hecho = Mando.herir(v, nil, 100)
		local d = c[3](v)
		cerca(hecho, d, 1e-6, c[1])
		cerca(v.vida, 3500 - d, 1e-6, c[1])
		igual(a.vida, 3500, c[1] .. ": el rival no cambia")
	end
end)

caso("herir con daño no válido no cambia nada", function()
	for _, d in { 0, -50, 0 / 0, "100" } do
		local v, a = par()
		igual(Mando.herir(v, a, d), 0, tostring(d))
		igual(v.vida, 3500, tostring(d))
	end
end)

caso("herir carga las habilidades de los dos robots", function()
	local v, a = par()
	Mando.herir(v, a, 250 / factor(v))
	cerca(v.carga.Piloto, 10, 1e-6)
	cerca(a.carga.Piloto, 5, 1e-6)
	igual(v.modelo:GetAttribute("Carga_Piloto"), 10)
	igual(a.modelo:GetAttribute("Carga_Capitan"), 5)
	-- A charge is published only when it crosses a multiple of 5.
	Mando.cargar(v, "Piloto", 2)
	igual(v.modelo:GetAttribute("Carga_Piloto"), 10)
	Mando.cargar(v, "Piloto", 3)
	igual(v.modelo:GetAttribute("Carga_Piloto"), 15)
	Mando.cargar(v, "Piloto", 500)
	igual(v.carga.Piloto, 100)
	Mando.cargar(v, "NoExiste", 5)
	igual(v.carga.NoExiste, nil)
end)

-- Parts and repairs --------------------------------------------------------------------------

caso("averiar y reparar partes", function()
	local casos = {
		{ "romper una parte", function(r)
			igual(Mando.averiar(r, "brazoD", 150), true)
			igual(r.rotas.brazoD, true)
			igual(r.modelo:GetAttribute("Rota_brazoD"), true)
			igual(r.modelo:GetAttribute("Parte_brazoD"), 0)
			igual(Mando.averiar(r, "brazoD", 10), false, "ya rota")
		end },
		{ "reparada a 59 sigue rota, a 60 funciona", function(r)
			Mando.averiar(r, "piernas", 100)
			igual(Mando.reparar(r, 59), true)
			igual(r.partes.piernas, 59)
			igual(r.rotas.piernas, true)
			igual(Mando.reparar(r, 1), true)
			igual(r.partes.piernas, 60)
			igual(r.rotas.piernas, nil)
			igual(r.modelo:GetAttribute("Rota_piernas"), false)
		end },
		{ "repara primero la rota, luego la más baja", function(r)
			Mando.averiar(r, "brazoI", 90) -- 10, whole
			Mando.averiar(r, "escudo", 100) -- broken
			Mando.reparar(r, 13)
			igual(r.partes.escudo, 13)
			igual(r.partes.brazoI, 10)
			Mando.reparar(r, 100)
			Mando.reparar(r, 5)
			igual(r.partes.brazoI, 15)
		end },
		{ "escudo arriba: la parte recibe la cuarta parte", function(r)
			r.modelo:SetAttribute("Escudo", true)
			igual(Mando.averiar(r, "lanzadores", 40), false)
			igual(r.partes.lanzadores, 90)
		end },
		{ "espejo y práctica protegen las partes", function(r)
			Mando.efecto(r, "espejo", 5)
			igual(Mando.averiar(r, "piernas", 200), false)
			Mando.efecto(r, "espejo")
			r.practica = true
			igual(Mando.averiar(r, "piernas", 200), false)
			igual(r.partes.piernas, 100)
		end },
		{ "generador roto baja el escudo; lanzadores rotos tiran la salva", function(r)
			r.modelo:SetAttribute("Escudo", true)
			Mando.averiar(r, "escudo", 400)
			igual(r.modelo:GetAttribute("Escudo"), false)
			Mando.salva(r, 6)
			Mando.averiar(r, "lanzadores", 100)
			igual(r.salva, nil)
		end },
		{ "parte desconocida", function(r)
			igual(Mando.averiar(r, "cola", 50), false)
			igual(Mando.averiar(r, "__index", 50), false)
		end },
		{ "reparar todas", function(r)
			igual(Mando.reparar(r, 10), false, "nada que reparar")
			Mando.averiar(r, "piernas", 100)
			Mando.averiar(r, "brazoD", 30)
			igual(Mando.reparar(r, 0, true), true)
			for _, p in Config.Partes do
				igual(r.partes[p.id], 100, p.id)
				igual(r.rotas[p.id], nil, p.id)
			end
		end },
	}
	for _, c in casos do
		local r = par()
		local ok, e = pcall(c[2], r)
		if not ok then
			error(c[1] .. ": " .. tostring(e), 0)
		end
	end
end)

-- Actions --------------------------------------------------------------------------------------

caso("la tabla de acciones: nombres, roles y nada más", function()
	local esperadas = {
		mover = "Piloto", golpeI = "Combate", golpeD = "Combate", tecnica = "Combate",
		misiles = "Misiles", escudo = "Escudos", energia = "Ingenieria", escaneo = "Sensores",
		reparar = "Reparacion", orden = "Capitan",
	}
	local n = 0
	for nombre, accion in Mando.Acciones do
		n += 1
		igual(accion.rol, esperadas[nombre], nombre)
		igual(type(accion.hacer), "function", nombre)
	end
	igual(n, 10)
	-- Names the module exports, and names from no table at all, are not actions.
	for _, nombre in { "herir", "avanzar", "reiniciar", "nuevo", "salva", "alTecnica", "Acciones", "__index", "" } do
		igual(Mando.Acciones[nombre], nil, nombre)
	end
	local ok = pcall(function()
		Mando.Acciones.herir = { rol = "Piloto", hacer = Mando.herir }
	end)
	igual(ok, false, "la tabla no se puede cambiar")
	ok = pcall(function()
		Mando.Acciones.mover.rol = "Capitan"
	end)
	igual(ok, false, "sus entradas tampoco")
end)

caso("mover: el joystick se recorta y lo raro cuenta 0", function()
	local casos = {
		{ 0.5, -0.25, 0.5, -0.25 },
		{ 5, -7, 1, -1 },
		{ 0 / 0, math.huge, 0, 1 },
		{ -math.huge, "1", -1, 0 },
		{ nil, {}, 0, 0 },
	}
	local r = par()
	for i, c in casos do
		Mando.Acciones.mover.hacer(r, c[1], c[2])
		igual(r.avance, c[3], "avance " .. i)
		igual(r.lado, c[4], "lado " .. i)
	end
end)

caso("golpes: recarga, un brazo a la vez y negativas", function()
	local r = par("espada")
	local m = r.modelo
	local I, D = Mando.Acciones.golpeI.hacer, Mando.Acciones.golpeD.hacer
	avanzarReloj(10)
	local t0 = ahora()
	I(r)
	igual(m:GetAttribute("GolpeI"), t0)
	-- The right one waits 0.6 of the left one's 0.75 s: 0.45 s.
	avanzarReloj(0.3)
	D(r)
	igual(m:GetAttribute("GolpeD"), -100, "a 0.3 s")
	avanzarReloj(0.14)
	D(r)
	igual(m:GetAttribute("GolpeD"), -100, "a 0.44 s")
	avanzarReloj(0.02)
	D(r)
	igual(m:GetAttribute("GolpeD"), ahora(), "a 0.46 s")
	-- Own reload: 1.05 s for the left.
	avanzarReloj(0.6)
	I(r)
	igual(m:GetAttribute("GolpeI"), t0, "antes de su recarga")

	local negativas = {
		{ "brazo roto", function(x)
			Mando.averiar(x, "brazoI", 200)
		end },
		{ "aturdido", function(x)
			Mando.efecto(x, "aturdido", 2)
		end },
		{ "durante la técnica", function(x)
			x.tecnica = { inicio = ahora(), paso = 1 }
		end },
		{ "en el aire", function(x)
			x.salto = { inicio = ahora(), fin = ahora() + 1, x = x.x, z = x.z }
		end },
	}
	for _, c in negativas do
		local x = par("espada")
		avanzarReloj(10)
		c[2](x)
		I(x)
		igual(x.modelo:GetAttribute("GolpeI"), -100, c[1])
		igual(x.golpe, nil, c[1])
	end
end)

caso("misiles, escudo, energía, orden, escaneo y reparar", function()
	local A = Mando.Acciones
	local r = par()
	local m = r.modelo
	avanzarReloj(20)

	A.misiles.hacer(r)
	igual(m:GetAttribute("Salva"), ahora())
	igual(r.salva.quedan, Config.Robot.Salva)
	igual(m:GetAttribute("RecargaSalva"), Config.Robot.RecargaSalva)
	local salva = ahora()
	avanzarReloj(Config.Robot.RecargaSalva - 0.1)
	A.misiles.hacer(r)
	igual(m:GetAttribute("Salva"), salva, "antes de la recarga")
	avanzarReloj(0.2)
	Mando.efecto(r, "apagado", 3)
	A.misiles.hacer(r)
	igual(m:GetAttribute("Salva"), salva, "apagado")
	Mando.efecto(r, "apagado")
	Mando.averiar(r, "lanzadores", 200)
	A.misiles.hacer(r)
	igual(m:GetAttribute("Salva"), salva, "lanzadores rotos")

	-- The shield rises only with battery above 15 and a whole generator; it always drops.
	r.bateria = 15
	A.escudo.hacer(r)
	igual(m:GetAttribute("Escudo"), false, "sin batería")
	r.bateria = 16
	A.escudo.hacer(r)
	igual(m:GetAttribute("Escudo"), true)
	A.escudo.hacer(r)
	igual(m:GetAttribute("Escudo"), false)
	Mando.averiar(r, "escudo", 200)
	A.escudo.hacer(r)
	igual(m:GetAttribute("Escudo"), false, "generador roto")

	for i = 2, #Config.Energias do
		A.energia.hacer(r)
		igual(m:GetAttribute("Energia"), i)
	end
	A.energia.hacer(r)
	igual(m:GetAttribute("Energia"), 1, "la energía da la vuelta")
	for _ = 1, #Config.Ordenes do
		A.orden.hacer(r)
	end
	igual(m:GetAttribute("Orden"), 1, "la orden da la vuelta")

	Mando.efecto(r, "interferido", 10)
	A.escaneo.hacer(r)
	igual(m:GetAttribute("Escaneo"), ahora())
	igual(Mando.con(r, "interferido"), false)
	igual(Mando.con(r, "fijado"), true)
	local escaneo = ahora()
	avanzarReloj(7.9)
	A.escaneo.hacer(r)
	igual(m:GetAttribute("Escaneo"), escaneo, "cada 8 s")

	-- Repair: once per second, by 13, the worst part (ties go in part order).
	A.reparar.hacer(r)
	igual(r.partes.lanzadores, 13, "la rota primero")
	igual(r.modelo:GetAttribute("Reparo"), ahora())
	A.reparar.hacer(r)
	igual(r.partes.escudo, 0, "una vez por segundo")
	avanzarReloj(1)
	A.reparar.hacer(r)
	igual(r.partes.escudo, 13, "ahora la más baja")
	igual(r.partes.lanzadores, 13)
end)

caso("la técnica: distancia, práctica, piernas rotas y aturdido", function()
	local casos = {
		-- type, practice, distance between them, broken legs, expected start
		{ "espada", false, 180, false, true },
		{ "espada", false, 200, false, false },
		{ "espada", true, 240, false, true },
		{ "espada", false, 100, true, false },
		{ "lanza", false, 100, true, true },
		{ "condor", false, 100, true, false },
	}
	for i, c in casos do
		local r, rival = par(c[1])
		r.z = rival.z + c[3]
		r.x = rival.x
		if c[2] then
			Mando.reiniciar(r)
			Mando.reiniciar(rival)
			r.z = rival.z + c[3]
		end
		if c[4] then
			Mando.averiar(r, "piernas", 200)
		end
		avanzarReloj(1)
		igual(Tecnicas.usar(r, rival), c[5], "caso " .. i)
		if c[5] then
			igual(r.modelo:GetAttribute("Tecnica"), ahora(), "caso " .. i)
			igual(eventos[#eventos][1], "tecnica")
			igual(Tecnicas.usar(r, rival), false, "no dos a la vez")
		end
	end

	-- Through the action, with the hook the start-up sets.
	local r, rival = par("iman")
	avanzarReloj(1)
	r.z = rival.z + 150
	Mando.Acciones.tecnica.hacer(r)
	igual(r.modelo:GetAttribute("Tecnica"), ahora())

	-- A stun cancels a running technique and its charge.
	r, rival = par("espada")
	r.z = rival.z + 150
	avanzarReloj(1)
	igual(Tecnicas.usar(r, rival), true)
	avanzarReloj(0.1)
	Tecnicas.paso(r, rival)
	cierto(r.impulso, "la carga empezó")
	Mando.efecto(r, "aturdido", 1)
	Tecnicas.paso(r, rival)
	igual(r.tecnica, nil)
	igual(r.impulso, nil)
end)

caso("la técnica del sumo pega, aturde y empuja; el cóndor cae encima", function()
	local r, rival = par("sumo", "espada")
	r.z = rival.z + 100
	avanzarReloj(1)
	Tecnicas.usar(r, rival)
	local aturdido = false
	for _ = 1, 60 do
		avanzarReloj(1 / 30)
		Mando.avanzar(r, rival, 1 / 30)
		Mando.avanzar(rival, r, 1 / 30)
		Tecnicas.paso(r, rival)
		Tecnicas.paso(rival, r)
		aturdido = aturdido or Mando.con(rival, "aturdido")
	end
	cerca(rival.vida, 3500 - 62 * factor(rival), 1e-6, "daño")
	cierto(aturdido, "aturdido")
	cierto(rival.z < -140, "empujado")
	igual(r.tecnica, nil, "terminó")

	r, rival = par("condor", "sumo")
	r.z = rival.z + 250
	avanzarReloj(1)
	Tecnicas.usar(r, rival)
	local maxSalto = 0
	for _ = 1, 60 do
		avanzarReloj(1 / 30)
		Mando.avanzar(r, rival, 1 / 30)
		Tecnicas.paso(r, rival)
		if r.salto then
			maxSalto += 1
		end
	end
	cierto(maxSalto > 20, "saltó")
	cerca(Mando.distancia(r, rival), Config.Robot.Separacion * 1.04, 0.5, "aterriza junto al rival")
	cerca(rival.vida, 3500 - 88 * factor(rival), 1e-6, "daño del picado")
	local pisoton = false
	for _, e in eventos do
		pisoton = pisoton or e[1] == "pisoton"
	end
	cierto(pisoton, "evento pisoton")
end)

-- Moving ---------------------------------------------------------------------------------------

local function pasos(r, rival, n, dt)
	local golpes, misiles = {}, {}
	for _ = 1, n do
		avanzarReloj(dt)
		local g, m = Mando.avanzar(r, rival, dt)
		if g then
			table.insert(golpes, g)
		end
		if m then
			table.insert(misiles, m)
		end
	end
	return golpes, misiles
end

caso("avanzar: separación, muro y publicación", function()
	local r, rival = par()
	-- Walking straight at the rival stops at the separation; backing away is allowed.
	r.x, r.z, rival.x, rival.z = 0, 60, 0, 0
	Mando.Acciones.mover.hacer(r, 1, 0)
	pasos(r, rival, 120, 1 / 30)
	cierto(Mando.distancia(r, rival) >= Config.Robot.Separacion - 1e-6, "no se acerca de más")
	Mando.Acciones.mover.hacer(r, -1, 0)
	local antes = Mando.distancia(r, rival)
	pasos(r, rival, 10, 1 / 30)
	cierto(Mando.distancia(r, rival) > antes, "se aleja")

	-- Pushed hard into the wall: kept on the circle and slammed.
	r.x, r.z, rival.x, rival.z = 0, 240, 0, 0
	r.avance, r.lado = 0, 0
	r.ex, r.ez = 0, 300
	pasos(r, rival, 3, 1 / 30)
	cerca(math.sqrt(r.x ^ 2 + r.z ^ 2), Config.Robot.Radio, 1e-3, "en el círculo")
	igual(r.muro, true)
	igual(r.ex, 0)
	local vida = r.vida
	Tecnicas.paso(r, rival)
	cierto(r.vida < vida, "el muro duele")
	cierto(Mando.con(r, "aturdido"), "y aturde")
	r.ez = 300
	pasos(r, rival, 2, 1 / 30)
	vida = r.vida
	Tecnicas.paso(r, rival)
	igual(r.vida, vida, "una vez cada 6 s")

	-- "Lugar" follows the robot at 20 Hz.
	local m = r.modelo
	local lugar = m:GetAttribute("Lugar")
	cerca(lugar.Position, Vector3.new(r.x, 0, r.z), 1e-3)
end)

caso("avanzar: el golpe pendiente conecta o falla, y la salva", function()
	local casos = {
		-- type, side, distance, rival in the air, connects, damage
		{ "espada", "I", 70, false, true, 17 },
		{ "espada", "I", 90, false, false, 17 },
		{ "espada", "D", 90, false, true, 27 },
		{ "lanza", "D", 60, false, true, 27 * 0.65 },
		{ "metralleta", "I", 200, false, true, 20 * 0.75 },
		{ "espada", "I", 70, true, false, 17 },
	}
	for i, c in casos do
		local r, rival = par(c[1])
		r.x, r.z, rival.x, rival.z = 0, c[3], 0, 0
		r.giro = 0
		if c[4] then
			rival.salto = { inicio = ahora(), fin = ahora() + 5, x = 0, z = 0 }
		end
		avanzarReloj(10)
		Mando.Acciones["golpe" .. c[2]].hacer(r)
		local golpes = pasos(r, rival, 30, 1 / 30)
		igual(#golpes, 1, "caso " .. i)
		igual(golpes[1].conecta, c[5], "caso " .. i)
		cerca(golpes[1].dano, c[6], 1e-6, "caso " .. i)
	end

	-- Demolition punch: added and spent when it connects.
	local r, rival = par("espada")
	r.x, r.z, rival.x, rival.z = 0, 70, 0, 0
	r.gancho = true
	avanzarReloj(10)
	Mando.Acciones.golpeI.hacer(r)
	local golpes = pasos(r, rival, 30, 1 / 30)
	cerca(golpes[1].dano, 17 + Config.Robot.Demoledor, 1e-6)
	igual(golpes[1].demoledor, true)
	igual(r.gancho, false)

	-- A salvo of 6: the first missile 0.8 s after, then every 0.14 s, numbered 6 down to 1.
	r = par()
	Mando.salva(r, 6)
	local _, misiles = pasos(r, r.rival, 15, 0.05)
	igual(#misiles, 0, "los lanzadores suben primero")
	_, misiles = pasos(r, r.rival, 40, 0.05)
	igual(table.concat(misiles, ","), "6,5,4,3,2,1")
	igual(r.salva, nil)
end)

caso("vectores de largo cero nunca se normalizan", function()
	local r, rival = par()
	r.x, r.z, rival.x, rival.z = 0, 0, 0, 0
	Tecnicas.empujar(r, rival, 150)
	cierto(finito(rival.ex) and finito(rival.ez), "empuje")
	r.salto = { inicio = ahora(), fin = ahora() + 1, x = 0, z = 0 }
	Mando.Acciones.mover.hacer(rival, 1, 1)
	pasos(r, rival, 40, 1 / 30)
	pasos(rival, r, 5, 1 / 30)
	for _, x in { r.x, r.z, r.giro, rival.x, rival.z, rival.giro } do
		cierto(finito(x), "posición")
	end
	igual(Zonas.rayo(CFrame.identity, 1, Vector3.new(0, 50, -100), Vector3.zero, 300), nil, "rayo sin dirección")
end)

-- Zones --------------------------------------------------------------------------------------

caso("zonas: cerca, rayo, núcleo y centro", function()
	local lugar = CFrame.new(10, 0, 20) * CFrame.Angles(0, math.pi / 2, 0)
	local casos = {
		-- local point (scale 1), scale, expected zone
		{ Vector3.new(0, 97, -12), 1, "cabeza" },
		{ Vector3.new(0, 66, -20), 1, "pecho" },
		{ Vector3.new(-11, 20, -14), 1, "piernas" },
		{ Vector3.new(0, 72, 30), 1, "escudo" },
		{ Vector3.new(0, 97 * 1.14, -12 * 1.14), 1.14, "cabeza" },
	}
	for _, c in casos do
		local zona, d = Zonas.cerca(lugar, c[2], lugar * c[1])
		igual(zona.id, c[3])
		cierto(d > 0, "fuera de la zona")
	end
	-- A ray from in front at chest height hits the reactor.
	local desde = lugar * Vector3.new(0, 66, -200)
	local dir = lugar:VectorToWorldSpace(Vector3.new(0, 0, 1))
	local zona, punto, d = Zonas.rayo(lugar, 1, desde, dir, 400)
	igual(zona.id, "pecho")
	cerca(d, 200 - 16, 0.7)
	cierto(punto, "punto")
	igual(Zonas.rayo(lugar, 1, desde, dir, 100), nil, "fuera de alcance")
	-- Cores: only on breakable parts.
	local brazo = Zonas.Lista[3]
	igual(brazo.id, "brazoD")
	local centro = Zonas.centro(lugar, 1, brazo, 1)
	igual(Zonas.enNucleo(lugar, 1, brazo, centro + Vector3.new(0, 4, 0), 5), true)
	igual(Zonas.enNucleo(lugar, 1, brazo, centro + Vector3.new(0, 6, 0), 5), false)
	igual(Zonas.enNucleo(lugar, 1, Zonas.Lista[1], Zonas.centro(lugar, 1, Zonas.Lista[1], 1), 5), false)
	-- The shape index wraps.
	local piernas = Zonas.Lista[7]
	cerca(Zonas.centro(lugar, 1, piernas, 3), Zonas.centro(lugar, 1, piernas, 1), 1e-4)
end)

-- Construction ---------------------------------------------------------------------------------

caso("los robots se construyen y se visten sin fallas", function()
	local fallos = fallosDelAnfitrion()
	local especiales = {
		espada = { Jabalina = 0, Tambor = 0 },
		sumo = { Jabalina = 0, Tambor = 0 },
		lanza = { Jabalina = 3, Tambor = 0 },
		metralleta = { Jabalina = 0, Tambor = 1 },
		iman = { Jabalina = 0, Tambor = 0 },
		condor = { Jabalina = 0, Tambor = 0 },
	}
	for _, tipo in Zevozuv.Lista do
		for b = 1, 2 do
			local modelo = Robot.construir(carpeta, Config.Equipos[b], base(b))
			igual(modelo.Parent, carpeta)
			igual(modelo.Name, Config.Equipos[b].id)
			igual(modelo.PrimaryPart.Name, "Raiz")
			igual(modelo:GetAttribute("VidaMax"), Config.Robot.Vida)
			igual(modelo.Escudo.Size.X, 142)
			local huesos = 0
			for _, h in Robot.Huesos do
				local hueso = modelo:FindFirstChild(h.nombre)
				cierto(hueso, h.nombre)
				igual(hueso.Giro.Part0.Name, h.padre, h.nombre)
				huesos += 1
			end
			igual(huesos, 16)
			local piezas = Corazas.vestir(modelo, Config.Equipos[b], tipo.id)
			local cuenta = { Reactor = 0, Arma = 0, Jabalina = 0, Tambor = 0 }
			for _, p in piezas do
				if cuenta[p.Name] then
					cuenta[p.Name] += 1
				end
				igual(p.Parent, modelo, tipo.id)
				local union = p:FindFirstChild("Union")
				cierto(union and union.Part1 == p, tipo.id .. ": soldada")
				cierto(modelo:FindFirstChild(union.Part0.Name) == union.Part0, tipo.id .. ": a un hueso")
				igual(p.CanCollide, false)
				local desde = p:GetAttribute("Desde")
				cierto(desde == nil or desde == 4 or desde == 8, tipo.id .. ": Desde")
				cierto(finito(p.CFrame.Position.Y), tipo.id .. ": en su lugar")
			end
			igual(cuenta.Reactor, 1, tipo.id)
			igual(cuenta.Arma, 4, tipo.id)
			igual(cuenta.Jabalina, especiales[tipo.id].Jabalina, tipo.id)
			igual(cuenta.Tambor, especiales[tipo.id].Tambor, tipo.id)
			local antes = #piezas
			Cuerpo.aligerar(piezas, 90)
			cierto(#piezas < antes, tipo.id .. ": aligerar quita detalles")
			for _, p in piezas do
				cierto(p.Name ~= "Part" or p.Material == W.Enum.Material.Neon or p.Size.X * p.Size.Y * p.Size.Z >= 90,
					tipo.id .. ": quedó un detalle")
			end
			modelo:Destroy()
		end
	end
	igual(fallosDelAnfitrion(), fallos, "sin fallas")
end)

caso("reposos y posturas de cada tipo", function()
	cerca(Robot.Reposo.BrazoI.Position, Vector3.new(-27, 29, 0), 1e-6)
	cerca(Robot.Reposo.Cadera.Position, Vector3.new(0, 0, 0), 1e-6)
	cerca(Robot.Reposos.sumo.BrazoD.Position, Vector3.new(33, 27, 0), 1e-6)
	cerca(Robot.Reposos.sumo.AntebrazoI.Position, Vector3.new(-3, -20, 0), 1e-6)
	cerca(Robot.Reposos.metralleta.Cabeza.Position, Vector3.new(0, 33, -4), 1e-6)
	cerca(Robot.Reposos.condor.PieD.Position, Vector3.new(0, -19, 0), 1e-6)
	for _, tipo in Zevozuv.Lista do
		local quieto = {}
		local caida = Robot.postura({ tiempo = 0, fase = 0, marcha = 0, misiles = 1 }, quieto, tipo)
		cierto(caida >= 0 and caida < 10, tipo.id .. ": caída en guardia")
		local giros = {}
		for t = 0, 3, 0.1 do
			caida = Robot.postura({ tiempo = t, fase = t * 4, marcha = 1, golpeI = t, golpeD = t - 0.5, tecnica = t,
				misiles = 0.5, escudo = 0.3, victoria = 0, aire = math.sin(t) ^ 2 }, giros, tipo.id)
			cierto(finito(caida), tipo.id .. ": caída")
		end
		for _, h in Robot.Huesos do
			cierto(giros[h.nombre], tipo.id .. ": " .. h.nombre)
		end
	end
end)

caso("todas las parejas de tipos con acciones al azar: posiciones, muro y tope se cumplen", function()
	local azar = W.comun.Random.new(7)
	local nombres = {}
	for nombre in Mando.Acciones do
		table.insert(nombres, nombre)
	end
	table.sort(nombres)
	for _, t1 in Zevozuv.Lista do
		for _, t2 in Zevozuv.Lista do
			local rs = table.pack(par(t1.id, t2.id))
			for b = 1, 2 do
				Mando.reiniciar(rs[b], 4000, 8)
				rs[b].tope = 400
			end
			for _ = 1, 20 * 60 do
				avanzarReloj(1 / 60)
				for b = 1, 2 do
					local r, otro = rs[b], rs[3 - b]
					if azar:NextNumber() < 0.05 then
						local nombre = nombres[azar:NextInteger(1, #nombres)]
						Mando.Acciones[nombre].hacer(r, azar:NextNumber(-1, 1), azar:NextNumber(-1, 1))
					end
					if azar:NextNumber() < 0.003 then
						Mando.efecto(r, "espejo", 3)
					end
					local golpe, misil = Mando.avanzar(r, otro, 1 / 60)
					if golpe and golpe.conecta then
						Mando.herir(otro, r, golpe.dano)
						Tecnicas.conectar(r, otro, golpe)
					end
					if misil then
						Mando.herir(otro, r, Config.Robot.DanoMisil)
					end
					Tecnicas.paso(r, otro)
				end
				for b = 1, 2 do
					local r = rs[b]
					local que = t1.id .. " contra " .. t2.id
					cierto(finito(r.x) and finito(r.z) and finito(r.giro), que .. ": posición")
					cierto(r.x * r.x + r.z * r.z <= Config.Robot.Radio ^ 2 + 1e-3, que .. ": dentro del muro")
					cierto(r.vida >= 400, que .. ": no baja de su tope")
					cierto(r.bateria >= 0 and r.bateria <= 100, que .. ": batería")
				end
			end
		end
	end
end)

caso("Q y luego E enseguida: el segundo golpe espera al primero y entonces sale", function()
	local r, rival = par("espada")
	local m = r.modelo
	avanzarReloj(10)
	local t0 = ahora()
	Mando.Acciones.golpeI.hacer(r)
	avanzarReloj(0.3)
	Mando.Acciones.golpeD.hacer(r)
	igual(m:GetAttribute("GolpeD"), -100, "a 0.3 s todavía no")
	pasos(r, rival, 20, 0.01)
	local d = m:GetAttribute("GolpeD")
	cierto(d ~= -100, "sale sin volver a pulsar")
	cerca(d - t0, 0.6 * r.zelan.I.dura, 0.011, "cuando el primero ya vuelve")
	-- A stun in between drops the waiting punch.
	avanzarReloj(10)
	Mando.Acciones.golpeI.hacer(r)
	avanzarReloj(0.3)
	Mando.Acciones.golpeD.hacer(r)
	local antes = m:GetAttribute("GolpeD")
	Mando.efecto(r, "aturdido", 2)
	pasos(r, rival, 30, 0.01)
	igual(m:GetAttribute("GolpeD"), antes, "aturdido no golpea")
end)

caso("la técnica con los dos brazos solo en el Vendaval; las demás mueven el derecho", function()
	for _, c in {
		-- { type, technique moves the left arm too }
		{ "metralleta", true },
		{ "lanza", false },
		{ "iman", true }, -- "atraer" is a two-arm pose of its own
	} do
		local tipo = Zevozuv.PorId[c[1]]
		local guardia, golpe = {}, {}
		Robot.postura({ tiempo = 0, fase = 0, marcha = 0, misiles = 1 }, guardia, tipo)
		Robot.postura({ tiempo = 0, fase = 0, marcha = 0, misiles = 1, tecnica = 0.6 * tipo.tecnica.dura }, golpe, tipo)
		local function mueve(hueso)
			return vector.magnitude(golpe[hueso].LookVector - guardia[hueso].LookVector)
				+ vector.magnitude(golpe[hueso].UpVector - guardia[hueso].UpVector) > 1e-3
		end
		cierto(mueve("BrazoD"), c[1] .. ": el brazo derecho")
		igual(mueve("BrazoI"), c[2], c[1] .. ": el brazo izquierdo")
	end
end)
