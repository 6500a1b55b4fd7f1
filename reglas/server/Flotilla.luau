-- Every vehicle ("unidad"): tanks in the maze, zords on the lava floor, ships and scrap robots
-- in the final fight. Hands them out, moves them, publishes them under "Unidades", resolves
-- requests and damage, flies missiles and keeps the early-stage points.
-- Requests reach a vehicle only through `pedir`, which routes names through ACCIONES and
-- checks every argument again: bots and people go through the same door.
local RS = game:GetService("ReplicatedStorage")
local Compartido = RS:WaitForChild("Shared")
local Servidor = script.Parent

local Config = require(Compartido:WaitForChild("Config"))
local Armas = require(Compartido:WaitForChild("Armas"))
local Movimiento = require(Compartido:WaitForChild("Movimiento"))
local Laberinto = require(Compartido:WaitForChild("Laberinto"))
local Plataformas = require(Compartido:WaitForChild("Plataformas"))
local Trampas = require(Compartido:WaitForChild("Trampas"))
local Mando = require(Servidor:WaitForChild("Mando"))
local Pilotos = require(Servidor:WaitForChild("Pilotos"))
local Combate = require(Servidor:WaitForChild("Combate"))

local Flotilla = {}

local sin, cos, sqrt, min, max, abs, floor, ceil, exp, atan2 =
	math.sin, math.cos, math.sqrt, math.min, math.max, math.abs, math.floor, math.ceil, math.exp, math.atan2
local PI = math.pi

Flotilla.modo = "tanques"
Flotilla.formato = 4
Flotilla.unidades = { {}, {}, {} }
Flotilla.puntos = { 0, 0 }
Flotilla.virus = {}
Flotilla.armas = {} -- person -> weapon id
Flotilla.clases = {} -- person -> class key
Flotilla.barriles = {}
Flotilla.misiles = {}
Flotilla.comodin = nil -- hooks of the wildcard module
Flotilla.suelo = nil -- the lava floor { plan, desde, semilla } during stage 2
Flotilla.zonas = {} -- lane → energy zone { x, z, cambia, lugar, dueno }

local bandos = {}
local avisar = function(...) end
local marcador = nil
local carpeta = nil
local publicarEn = 0
local volarRumbo -- auto-flight, defined with the step
local recoger -- barrel pick-up, defined with the step
local numeroMisil = 0
local azar = Random.new()
local riesgos = { trampas = 0, agua = 0 } -- next checks of the maze's hazards

local function ahora()
	return workspace:GetServerTimeNow()
end

local function finito(v)
	return type(v) == "number" and v == v and v ~= math.huge and v ~= -math.huge
end

local function rolId(numero)
	local r = Config.Roles[numero]
	return r and r.id
end

------------------------------------------------------------------------------------------------
-- Helpers

function Flotilla.distancia(a, b)
	local dx, dz = a.x - b.x, a.z - b.z
	return sqrt(dx * dx + dz * dz)
end

Flotilla.angulo = Combate.angulo
Flotilla.blancos = Combate.blancos
Flotilla.coberturas = Combate.coberturas

-- Class of a zord's animal; nil for anything else.
function Flotilla.clase(u)
	if u.tipo ~= "zord" then
		return nil
	end
	local z = Config.Zords[rolId(u.animal)]
	return z and z[4]
end

function Flotilla.vuela(u)
	return u.tipo == "caza" or u.volando == true
end

-- Height at which a vehicle is hit.
function Flotilla.altura(u)
	if u.tipo == "caza" then
		return u.y
	elseif u.tipo == "zord" then
		return 13 + (if u.volando then Config.Clases.aereo.Vuelo.altura else 0)
	elseif u.tipo == "tanque" then
		return 6
	end
	return 4
end

function Flotilla.temprana()
	return Flotilla.modo == "tanques" or Flotilla.modo == "zords"
end

-- The maze walls block in stage 1.
function Flotilla.pilares()
	return Flotilla.modo == "tanques" and Laberinto.activo
end

-- Health, speed and damage factors.
local function factores(u)
	if u.tipo == "zord" then
		local z = Config.Zords[rolId(u.animal)]
		if z then
			return z[1], z[2], z[3]
		end
	elseif u.tipo == "tanque" then
		local a = Armas.PorId[u.arma]
		return a.vida, a.rapidez, 1
	end
	return 1, 1, 1
end
Flotilla.factores = factores

local function vidaMax(u)
	local h = factores(u)
	local v = Movimiento.Datos[u.tipo].Vida * h
	if u.bando == 3 then
		v *= Config.Comodin.Vida
	end
	return v
end

local function nivelBot()
	return Config.Bots.Niveles[Pilotos.nivel] or Config.Bots.Niveles[Config.Bots.Nivel]
end

function Flotilla.sumar(b, cuanto)
	if (b == 1 or b == 2) and Flotilla.temprana() and finito(cuanto) and cuanto > 0 then
		Flotilla.puntos[b] += cuanto
		if marcador then
			marcador:SetAttribute("Puntos" .. b, floor(Flotilla.puntos[b]))
		end
	end
end

------------------------------------------------------------------------------------------------
-- Publishing

local function lugar(u)
	if u.tipo == "caza" then
		return CFrame.new(u.x, u.y, u.z) * CFrame.Angles(0, u.giro, 0) * CFrame.Angles(u.sube, 0, 0)
	end
	local alto = if Flotilla.modo == "tanques" then Laberinto.altura(u.x, u.z) else 0
	return CFrame.new(u.x, alto, u.z) * CFrame.Angles(0, u.giro, 0)
end

local function publicarVida(u)
	u.cfg:SetAttribute("Vida", ceil(u.vida))
	u.cfg:SetAttribute("VidaMax", ceil(u.vidaMax))
end

local function publicarLugar(u)
	u.cfg:SetAttribute("Lugar", lugar(u))
	if u.tipo == "zord" and Flotilla.clase(u) == "aereo" then
		u.cfg:SetAttribute("Energia", floor(u.energia / 5) * 5)
	end
end

local function ponerTiempo(u, campo, atributo, hasta)
	if hasta > (u[campo] or 0) then
		u[campo] = hasta
		u.cfg:SetAttribute(atributo, hasta)
	end
end

------------------------------------------------------------------------------------------------
-- Creation and placing

local function mirarCentro(x, z)
	if x * x + z * z < 1e-6 then
		return 0
	end
	return atan2(x, z)
end

-- Index of the format group a role number leads.
local function ordenDe(u)
	local grupos = Config.Formatos[Flotilla.formato].zords
	for i, g in grupos do
		if g[1] == rolId(u.rol) then
			return i
		end
	end
	return u.rol
end

local MARCO = getmetatable(CFrame.identity)
local function esMarco(v)
	return type(v) == "table" and getmetatable(v) == MARCO
end

local function poner(u, sitio)
	if esMarco(sitio) then
		u.x, u.z = sitio.Position.X, sitio.Position.Z
		local f = sitio.LookVector
		u.giro = atan2(-f.X, -f.Z)
		if u.tipo == "caza" then
			u.y = sitio.Position.Y
		end
		return
	end
	local orden = ordenDe(u)
	local lado = Config.equipo(u.bando).lado
	u.frente = floor((orden + 1) / 2)
	u.pareja = (orden - 1) % 2 + 1
	local tuneles = Laberinto.tuneles
	if u.bando == 3 and Flotilla.modo == "tanques" and type(tuneles) == "table" and #tuneles > 0 then
		local t = tuneles[#tuneles]
		u.x, u.z, u.giro = t.x, t.z, t.giro
	elseif u.bando == 3 then
		u.x, u.z, u.giro = 0, 0, 0
	elseif Flotilla.modo == "tanques" then
		u.x, u.z, u.giro = Laberinto.salida(orden, lado)
	elseif Flotilla.modo == "zords" and Flotilla.suelo then
		local s = ahora() - Flotilla.suelo.desde
		if s < 1 then
			u.x, u.z = Plataformas.salida(u.frente, u.pareja, lado)
		else
			u.x, u.z = Flotilla.regreso(u, lado, s)
		end
		u.giro = mirarCentro(u.x, u.z)
	else
		local x, z = (orden - (Flotilla.formato + 1) / 2) * 27, 106
		if abs(x) > 70 then
			x, z = if x > 0 then 62 else -62, 76
		end
		u.x, u.z = x * lado, z * lado
		u.giro = mirarCentro(u.x, u.z)
	end
end

local REINICIO_CERO = {
	"Aturdido", "Lento", "Quema", "Guardia", "Salto", "Vuela", "Especial", "Picada", "Cubierto",
	"Esquiva", "ListoSalto", "ListoGuardia", "Animo", "ListoApoyo",
}
local TIEMPOS = {
	"listo", "listoImpulso", "impulso", "listoEspecial", "listoSalto", "listoGuardia", "listoApoyo",
	"cae", "guardia", "esquiva", "cubierto", "animo", "aturdido", "firme", "lento", "quema", "pulso",
	"culpaHasta",
}

-- Back to full health and no state, at `sitio` or its own place.
function Flotilla.reponer(u, sitio)
	poner(u, sitio)
	for _, campo in TIEMPOS do
		u[campo] = 0
	end
	u.culpa, u.quemado, u.embiste, u.avanceCae, u.datosCae = nil, nil, nil, nil, nil
	u.vel, u.ex, u.ez = 0, 0, 0
	u.vx, u.vy, u.vz = 0, 0, 0
	u.avance, u.lado = 0, 0
	u.sube = 0
	u.y = if u.tipo == "caza" and not esMarco(sitio) then Config.Caza.Altura else (u.y or 0)
	u.energia = 100
	u.volando = false
	u.furia = 0
	u.combo, u.ultimoGolpe = 0, nil
	u.vidaMax = vidaMax(u)
	u.vida = u.vidaMax
	u.viva = true
	u.vuelve = nil
	local c = u.cfg
	for _, nombre in REINICIO_CERO do
		c:SetAttribute(nombre, 0)
	end
	c:SetAttribute("Volando", false)
	c:SetAttribute("Furia", 0)
	c:SetAttribute("Tipo", u.tipo)
	c:SetAttribute("Arma", u.arma)
	c:SetAttribute("Animal", u.animal)
	c:SetAttribute("Lider", u.lider == true)
	c:SetAttribute("Frente", u.frente)
	c:SetAttribute("Blanco", u.blanco)
	c:SetAttribute("Vueltas", (c:GetAttribute("Vueltas") or 0) + 1)
	publicarVida(u)
	publicarLugar(u)
end

-- A new vehicle of side `bando` for role number `rol`. `nombre` overrides the unit key.
function Flotilla.agregar(bando, rol, tipo, sitio, arma, nombre)
	local u = {
		bando = bando,
		rol = rol,
		animal = rol,
		tipo = tipo,
		arma = if arma and Armas.PorId[arma] then arma else Config.Roles[rol].arma,
		lider = rol == 1 and bando ~= 3,
		blanco = 2,
		x = 0, z = 0, giro = 0, vel = 0, y = 0,
	}
	local c = Instance.new("Configuration")
	c.Name = nombre or (bando .. "_" .. rol)
	c:SetAttribute("Equipo", bando)
	c:SetAttribute("Rol", rol)
	u.cfg = c
	Flotilla.reponer(u, sitio)
	c.Parent = carpeta
	table.insert(Flotilla.unidades[bando], u)
	return u
end

function Flotilla.ponerDueno(u, persona)
	u.dueno = persona
	u.cfg:SetAttribute("Dueno", if persona then persona.UserId else nil)
	u.piloto = nil
	if persona == nil then
		u.avance, u.lado = 0, 0
	end
end

function Flotilla.de(persona)
	if persona == nil then
		return nil
	end
	for b = 1, 3 do
		for _, u in Flotilla.unidades[b] do
			if u.dueno == persona then
				return u
			end
		end
	end
	return nil
end

function Flotilla.lider(b)
	for _, u in Flotilla.unidades[b] or {} do
		if u.lider then
			return u
		end
	end
	return nil
end

function Flotilla.esLider(u)
	return u.lider == true
end

-- Removes side b's vehicles except those `deja` (a set) keeps.
function Flotilla.quitar(b, deja)
	local quedan = {}
	for _, u in Flotilla.unidades[b] or {} do
		local queda = if type(deja) == "function" then deja(u) elseif type(deja) == "table" then deja[u] else false
		if queda then
			table.insert(quedan, u)
		else
			u.viva = false
			u.cfg:Destroy()
		end
	end
	Flotilla.unidades[b] = quedan
end

------------------------------------------------------------------------------------------------
-- Hand-out, weapons and animals

local function sentados(b)
	local t = bandos[b] and bandos[b].tripulacion
	return t and t.puestos or {}
end

local function grupoDe(grupos, rol)
	for i, g in grupos do
		for _, id in g do
			if id == rol then
				return i
			end
		end
	end
	return nil
end

function Flotilla.emparejar()
	local tipo = if Flotilla.modo == "zords" then "zord" else "tanque"
	local grupos = Config.Formatos[Flotilla.formato].zords
	for b = 1, 2 do
		local puestos = sentados(b)
		for _, u in Flotilla.unidades[b] do
			if u.dueno ~= nil and (puestos[u.dueno] == nil or u.dueno.Parent == nil) then
				Flotilla.ponerDueno(u, nil)
			end
		end
		local porGrupo = {}
		for i, g in grupos do
			local rol = Config.RolPorId[g[1]].numero
			local u
			for _, v in Flotilla.unidades[b] do
				if v.rol == rol then
					u = v
				end
			end
			if u == nil then
				u = Flotilla.agregar(b, rol, tipo)
			end
			porGrupo[i] = u
		end
		local comodin = Flotilla.comodin and Flotilla.comodin.persona
		for persona, rolSentado in puestos do
			if persona ~= comodin and persona.Parent ~= nil and Flotilla.de(persona) == nil then
				local i = grupoDe(grupos, rolSentado)
				local elegido = i and porGrupo[i]
				if elegido == nil or elegido.dueno ~= nil then
					elegido = nil
					for _, u in porGrupo do
						if u.dueno == nil then
							elegido = u
							break
						end
					end
				end
				if elegido then
					Flotilla.ponerDueno(elegido, persona)
				end
			end
		end
		if Flotilla.modo == "tanques" then
			Flotilla.armar(b)
		end
	end
end

-- Deals weapons: choices first, then current weapons, then the first unused ones.
function Flotilla.armar(b)
	local lista = {}
	for _, u in Flotilla.unidades[b] do
		if u.dueno and Flotilla.armas[u.dueno] then
			table.insert(lista, u)
		end
	end
	for _, u in Flotilla.unidades[b] do
		if not (u.dueno and Flotilla.armas[u.dueno]) then
			table.insert(lista, u)
		end
	end
	local usadas, resto, nueva = {}, {}, {}
	for _, u in lista do
		local quiere = (u.dueno and Flotilla.armas[u.dueno]) or u.arma
		if not usadas[quiere] then
			usadas[quiere] = true
			nueva[u] = quiere
		else
			table.insert(resto, u)
		end
	end
	for _, u in resto do
		for _, a in Armas.Lista do
			if not usadas[a.id] then
				usadas[a.id] = true
				nueva[u] = a.id
				break
			end
		end
	end
	for u, arma in nueva do
		if arma ~= u.arma then
			local parte = if u.vidaMax > 0 then u.vida / u.vidaMax else 1
			u.arma = arma
			u.vidaMax = vidaMax(u)
			u.vida = u.vidaMax * parte
			u.cfg:SetAttribute("Arma", arma)
			publicarVida(u)
		end
	end
end

function Flotilla.elegirArma(b, persona, arma)
	if type(arma) ~= "string" or rawget(Armas.PorId, arma) == nil then
		return false
	end
	for otro in sentados(b) do
		if otro ~= persona and Flotilla.armas[otro] == arma then
			return false
		end
	end
	Flotilla.armas[persona] = arma
	persona:SetAttribute("Arma", arma)
	return true
end

local ANIMALES = {} -- class -> role numbers of its animals, in role order
for numero, rol in Config.Roles do
	local c = Config.Zords[rol.id][4]
	ANIMALES[c] = ANIMALES[c] or {}
	table.insert(ANIMALES[c], numero)
end

function Flotilla.elegirClase(b, persona, clase)
	if type(clase) ~= "string" or rawget(Config.Clases, clase) == nil then
		return false
	end
	local libres = #ANIMALES[clase]
	for otro in sentados(b) do
		if otro ~= persona and Flotilla.clases[otro] == clase then
			libres -= 1
		end
	end
	if libres <= 0 then
		return false
	end
	Flotilla.clases[persona] = clase
	persona:SetAttribute("Clase", clase)
	return true
end

-- Entering the zord stage: every vehicle takes an animal and becomes a zord.
function Flotilla.evolucionar()
	for b = 1, 3 do
		local lista = Flotilla.unidades[b]
		local puestos = if b <= 2 then sentados(b) else {}
		local function rango(u)
			if u.dueno and Flotilla.clases[u.dueno] then
				return 0
			elseif u.dueno then
				return 1
			end
			return 2
		end
		local orden = table.clone(lista)
		table.sort(orden, function(p, q)
			local a, c = rango(p), rango(q)
			if a ~= c then
				return a < c
			end
			return p.rol < q.rol
		end)
		local usados, cuenta = {}, { terrestre = 0, aereo = 0, apoyo = 0 }
		for _, u in orden do
			if b == 3 and not u.viva then
				continue
			end
			local quiere
			if u.dueno then
				quiere = Flotilla.clases[u.dueno]
				if quiere == nil then
					local propio = Config.RolPorId[puestos[u.dueno] or ""] or Config.Roles[u.rol]
					quiere = Config.Zords[propio.id][4]
				end
			end
			local clases = table.clone(Config.OrdenClases)
			local function peso(c)
				return if c == "terrestre" then cuenta[c] / 2 else cuenta[c]
			end
			table.sort(clases, function(p, q)
				if (p == quiere) ~= (q == quiere) then
					return p == quiere
				end
				local a, c = peso(p), peso(q)
				if a ~= c then
					return a < c
				end
				return table.find(Config.OrdenClases, p) < table.find(Config.OrdenClases, q)
			end)
			for _, c in clases do
				local animal
				if not usados[u.rol] and Config.Zords[rolId(u.rol)][4] == c then
					animal = u.rol
				else
					for _, n in ANIMALES[c] do
						if not usados[n] then
							animal = n
							break
						end
					end
				end
				if animal then
					usados[animal] = true
					cuenta[c] += 1
					u.animal = animal
					break
				end
			end
		end
		for _, u in lista do
			if b == 3 and not u.viva then
				continue
			end
			u.tipo = "zord"
			Flotilla.reponer(u)
		end
	end
end

------------------------------------------------------------------------------------------------
-- Damage

local function aturdir(u, s)
	local t = ahora()
	if not finito(s) or s <= 0 or t < (u.firme or 0) then
		return
	end
	ponerTiempo(u, "aturdido", "Aturdido", t + s)
	u.firme = u.aturdido + 1.6
end
Flotilla.aturdir = aturdir

function Flotilla.ponerFuria(u, n)
	u.furia = max(0, min(100, n))
	u.cfg:SetAttribute("Furia", floor(u.furia / 5) * 5)
end

function Flotilla.curar(u, n)
	if not u.viva or not finito(n) or n <= 0 then
		return 0
	end
	local antes = u.vida
	u.vida = min(u.vidaMax, u.vida + n)
	publicarVida(u)
	return u.vida - antes
end

function Flotilla.cubrir(u, s)
	ponerTiempo(u, "cubierto", "Cubierto", ahora() + s)
end

function Flotilla.animar(u, s)
	ponerTiempo(u, "animo", "Animo", ahora() + s)
end

local function posicion(u)
	return Vector3.new(u.x, Flotilla.altura(u), u.z)
end

-- `u` loses `dano` dealt by vehicle `atacante` (or none) of side `de` (its side by default);
-- `lava` marks the floor.
function Flotilla.herir(u, atacante, dano, de, lava)
	local bando = de or (atacante and atacante.bando) or 0
	if not u.viva or u.chatarra or u.rumbo then
		return 0
	end
	local t = ahora()
	if u.tipo == "caza" and t < (u.esquiva or 0) then
		return 0
	end
	if not finito(dano) or dano <= 0 then
		return 0
	end
	if t < (u.cubierto or 0) and not lava then
		dano *= Config.Clases.apoyo.Cupula.deja
	end
	dano = min(dano, u.vida)
	u.vida -= dano
	if bando ~= u.bando then
		Flotilla.sumar(bando, dano)
	end
	publicarVida(u)
	if u.vida > 0 then
		return dano
	end

	u.viva = false
	u.vida = 0
	u.volando = false
	u.cfg:SetAttribute("Volando", false)
	if Flotilla.temprana() and u.bando ~= 3 then
		u.vuelve = t + Config.Reaparecer
	elseif u.tipo == "caza" and u.lider and Flotilla.modo == "robots" then
		u.vuelve = t + Config.Lider.Nave.vuelve
	else
		u.vuelve = nil
	end
	local aviso = Flotilla.comodin and Flotilla.comodin.derribo
	if type(aviso) == "function" then
		aviso(u, atacante)
	end
	if u.lider and (bando == 1 or bando == 2) and bando ~= u.bando then
		Flotilla.sumar(bando, Config.Lider.Caido.puntos)
		for _, v in Flotilla.unidades[bando] do
			if v.viva then
				Flotilla.animar(v, Config.Lider.Caido.animo)
			end
		end
		avisar("liderCae", u.bando)
	end
	avisar("explosion", posicion(u), if u.tipo == "zord" then 34 else 20)
	if lava and atacante == nil then
		avisar("quemado", u.cfg.Name)
	else
		local arma = if lava then "lava" else (atacante and atacante.arma)
		avisar("derribo", bando, arma, atacante and atacante.cfg.Name, u.cfg.Name)
	end
	return dano
end

-- A blow from vehicle `u` on `r`. `golpe` carries the hit effects (empuja, aturde, lento,
-- quema, vuela) and its nature (cuerpo: a body blow, suelo: a ground blow).
function Flotilla.danar(r, u, dano, golpe)
	golpe = golpe or {}
	local t = ahora()
	if u.dueno == nil then
		dano *= nivelBot().dano
	end
	if t < (u.animo or 0) then
		dano *= Config.Lider.Animo
	end
	if u.lider and r.lider then
		dano *= Config.Lider.Rivalidad
	end
	if not u.lider then
		local jefe = Flotilla.lider(u.bando)
		if jefe and jefe.viva and Flotilla.distancia(jefe, u) <= Config.Lider.Aura.alcance then
			dano *= Config.Lider.Aura.pega
		end
	end
	if r.esVirus then
		Flotilla.herirVirus(r, dano * 1.6, u.bando)
		return
	end
	if not r.viva then
		return
	end
	local deCuerpo = golpe.cuerpo or golpe.suelo
	local enSalto = t < (r.cae or 0)
	if deCuerpo and (enSalto or (Flotilla.vuela(r) and not Flotilla.vuela(u))) then
		return
	end
	if t < (r.guardia or 0) then
		dano *= Config.Zord.Guardia.deja
		if golpe.cuerpo then
			aturdir(u, Config.Zord.Guardia.castigo)
			avisar("parada", posicion(r))
		end
		golpe = {}
	end
	if golpe.cuerpo and r.tipo == "tanque" and r.arma == "picos" then
		Flotilla.herir(u, r, dano * 0.3, r.bando)
	end
	r.culpa, r.culpaHasta = u, t + Config.Lava.Culpa
	local hecho = Flotilla.herir(r, u, dano, u.bando)
	if hecho > 0 then
		for _, z in { u, r } do
			if z.tipo == "zord" then
				Flotilla.ponerFuria(z, (z.furia or 0) + hecho * Config.Zord.Furia)
			end
		end
	end
	if not r.viva then
		return
	end
	if golpe.empuja then
		local dx, dz = r.x - u.x, r.z - u.z
		local d = sqrt(dx * dx + dz * dz)
		if d > 1e-6 then
			r.ex += dx / d * golpe.empuja * 4
			r.ez += dz / d * golpe.empuja * 4
		end
	end
	if golpe.vuela and t >= (r.firme or 0) then
		r.cfg:SetAttribute("Vuela", t)
		aturdir(r, golpe.vuela)
	elseif golpe.aturde then
		aturdir(r, golpe.aturde)
	end
	if golpe.lento then
		ponerTiempo(r, "lento", "Lento", t + golpe.lento)
	end
	if golpe.quema then
		ponerTiempo(r, "quema", "Quema", t + golpe.quema)
		r.quemado = u
	end
end

------------------------------------------------------------------------------------------------
-- Giant robots

function Flotilla.robotRival(u)
	if u.bando == 3 then
		return u.objetivo
	end
	local b = bandos[3 - u.bando]
	return b and b.robot
end

function Flotilla.rivalDe(u)
	return if u.bando == 3 then nil else 3 - u.bando
end

function Flotilla.lugarRobot(r)
	return CFrame.new(r.x, 0, r.z) * CFrame.Angles(0, r.giro, 0)
end

-- Every weapon deals the same to the robot per second: a normal attack weighs its reload.
function Flotilla.fuerzaRobot(u, especial, cuantos)
	if especial then
		return 2.4 / max(1, cuantos or 1)
	end
	local recarga
	if u.tipo == "zord" then
		local c = Config.Clases[Flotilla.clase(u) or "terrestre"]
		recarga = if c.ataque then c.ataque.recarga else Config.Zord.Recarga
	else
		recarga = Armas.PorId[u.arma].ataque.recarga
	end
	return recarga / 0.95
end

local function herirRobot(u, r, dano, perfora)
	-- The wildcard's hits meet only the shield and the minimum health, and count for its missions.
	local comodin = Flotilla.comodin
	if u.bando == 3 and comodin and type(comodin.pegaRobot) == "function" then
		return comodin.pegaRobot(u, r, dano)
	end
	local propio = bandos[u.bando] and bandos[u.bando].robot
	return Mando.herir(r, propio, dano, perfora)
end

function Flotilla.pegarRobot(u, cuanto)
	local r = Flotilla.robotRival(u)
	if r == nil or not finito(cuanto) then
		return 0
	end
	local datos = if u.tipo == "zord" then Config.Desacople.DanoZord else Config.Desacople.DanoTanque
	local _, _, fd = factores(u)
	local hecho = herirRobot(u, r, datos.vida * cuanto * fd)
	local parte = if u.tipo == "zord" then Config.Partes[u.blanco].id else "piernas"
	if Mando.averiar(r, parte, datos.parte * cuanto) then
		avisar("rota", r.numero, parte)
	end
	return hecho
end

function Flotilla.pegarZona(u, zona, golpe, cuanto, nucleo)
	local r = Flotilla.robotRival(u)
	if r == nil then
		return 0
	end
	if u.dueno == nil then
		cuanto *= nivelBot().dano
	end
	local vida = golpe.vida * (zona.vida or 1) * cuanto * (if nucleo then nucleo.vida else 1)
	local hecho = herirRobot(u, r, vida)
	if zona.parte then
		local parte = golpe.parte * cuanto * (if nucleo then nucleo.parte else 1)
		if Mando.averiar(r, zona.parte, parte) then
			avisar("rota", r.numero, zona.parte)
		end
	end
	return hecho
end

------------------------------------------------------------------------------------------------
-- Missiles

-- Launches a missile record and returns its number. A vehicle's (Combate.disparar) carries `de`,
-- `blanco`, `gira` (turn rate) and `rumbo`/`sube` or `dir`; a giant robot's (the final fight)
-- carries `atacante` (the robot), `unidad` or `robot` as its target and `giro` as turn rate.
function Flotilla.lanzar(m)
	numeroMisil += 1
	m.numero = numeroMisil
	if m.gira == nil then
		m.gira = if type(m.giro) == "number" then m.giro else 0
	end
	if m.blanco == nil then
		m.blanco = m.unidad or m.robot
	end
	if m.de == nil and not m.barril and m.atacante ~= nil then
		m.deRobot = true
	end
	local b = m.blanco
	if m.alto == nil and b ~= nil then
		m.alto = if b.cfg then Flotilla.altura(b) else 12
	end
	if m.dir == nil then
		local s = m.sube or 0
		local g = m.rumbo or 0
		m.dir = Vector3.new(-sin(g) * cos(s), sin(s), -cos(g) * cos(s))
	end
	m.expira = (m.nace or ahora()) + 5
	table.insert(Flotilla.misiles, m)
	local clave
	if b then
		clave = if b.cfg then b.cfg.Name elseif b.modelo then b.modelo.Name else ("v" .. tostring(b.numero))
	end
	avisar("misil", m.numero, m.bando, m.p, m.dir, clave, m.alto or 0, m.velocidad, m.gira, m.barril == true or m.deRobot == true)
	return m.numero
end

function Flotilla.sinMisiles()
	for _, m in Flotilla.misiles do
		avisar("impacto", m.numero)
	end
	Flotilla.misiles = {}
end

local function altoBlanco(m)
	local b = m.blanco
	if b.viva ~= nil and b.tipo ~= nil and (b.tipo == "zord" or b.tipo == "caza") then
		return Flotilla.altura(b)
	end
	return m.alto or 0
end

-- One step of a missile: true when it ended.
local function moverMisil(m, dt, t)
	local b = m.blanco
	if b and (b.vida ~= nil) and (b.viva == nil or b.viva) and (b.vida or 1) > 0 then
		local hacia = Vector3.new(b.x, altoBlanco(m), b.z) - m.p
		local l = vector.magnitude(hacia)
		if l > 1e-3 then
			local k = min(1, m.gira * dt)
			local d = m.dir + (hacia / l - m.dir) * k
			m.dir = d / max(vector.magnitude(d), 1e-6)
		end
	end
	m.p += m.dir * m.velocidad * dt
	local p = m.p
	local fin = false
	if Flotilla.modo == "robots" then
		local r = nil
		if m.de then
			r = Flotilla.robotRival(m.de)
		elseif m.deRobot and bandos[3 - m.bando] then
			r = bandos[3 - m.bando].robot
		end
		if r and m.barril then
			-- A barrel ends on a zone of the rival robot.
			local Zonas = require(Compartido:WaitForChild("Zonas"))
			local zona, d = Zonas.cerca(Flotilla.lugarRobot(r), r.escala or 1, p)
			if zona and d < 4 then
				Flotilla.pegarZona(m.de, zona, Config.Caza.Barril, 1)
				fin = true
			end
		elseif r then
			local s = r.escala or 1
			local dx, dz = p.X - r.x, p.Z - r.z
			if dx * dx + dz * dz < (17 * s) ^ 2 and p.Y < 105 * s then
				if m.de then
					Flotilla.pegarRobot(m.de, m.aRobot or 1)
				else
					Mando.herir(r, m.atacante, m.dano or Config.Robot.DanoMisil)
				end
				fin = true
			end
		end
	end
	if not fin then
		for bb = 1, 3 do
			if bb ~= m.bando then
				for _, u in Flotilla.unidades[bb] do
					if u.viva then
						local dx, dz = p.X - u.x, p.Z - u.z
						local lejos = Movimiento.Datos[u.tipo].Radio + 1.5
						if dx * dx + dz * dz < lejos * lejos and abs(p.Y - Flotilla.altura(u)) < 14 then
							if m.de then
								Flotilla.danar(u, m.de, m.dano, m.golpe)
							else
								Flotilla.herir(u, nil, 28, m.bando)
							end
							fin = true
							break
						end
					end
				end
			end
			if fin then
				break
			end
		end
	end
	if not fin then
		for _, v in Flotilla.virus do
			if v.viva and (p.X - v.x) ^ 2 + (p.Z - v.z) ^ 2 < 25 and abs(p.Y - 4) < 5 then
				if m.de then
					Flotilla.danar(v, m.de, m.dano, m.golpe)
				else
					Flotilla.herirVirus(v, 28, m.bando)
				end
				fin = true
				break
			end
		end
	end
	if not fin and p.Y < Config.Arena.AltoPilar then
		for _, c in Combate.coberturas(p.X, p.Z, p.X, p.Z) do
			if (p.X - c.x) ^ 2 + (p.Z - c.z) ^ 2 < c.radio * c.radio then
				fin = true
				break
			end
		end
	end
	if fin or p.Y <= 0 or t >= m.expira then
		avisar("impacto", m.numero, p, if m.barril then 44 elseif m.deRobot then 16 else 9)
		return true
	end
	return false
end

------------------------------------------------------------------------------------------------
-- Buttons

local function puede(u, t)
	return u.viva and t >= (u.aturdido or 0) and t >= (u.cae or 0)
end

local function fuerzaDe(u)
	local _, _, fd = factores(u)
	return fd
end

function Flotilla.atacar(u, punto)
	local t = ahora()
	if not puede(u, t) or t < u.listo or t < (u.guardia or 0) or t < (u.esquiva or 0) then
		return false
	end
	local recarga
	if u.tipo == "caza" then
		recarga = Combate.canones(u, punto)
	elseif u.tipo == "tanque" then
		recarga = Combate.arma(u)
	elseif u.tipo == "zord" then
		local c = Flotilla.clase(u)
		if c == "terrestre" then
			recarga = Combate.zarpazo(u, fuerzaDe(u))
		else
			recarga = Combate.tiro(u, fuerzaDe(u), Config.Clases[c].ataque)
		end
	else
		return false
	end
	u.listo = t + recarga
	u.cfg:SetAttribute("Golpe", t)
	return true
end

function Flotilla.especial(u)
	local t = ahora()
	if not puede(u, t) then
		return false
	end
	if u.tipo == "caza" then
		local r = Flotilla.robotRival(u)
		if t < (u.listoEspecial or 0) or r == nil then
			return false
		end
		local dx, dz = r.x - u.x, r.z - u.z
		if dx * dx + dz * dz > Config.Caza.AlcanceInterferir ^ 2 then
			return false
		end
		u.listoEspecial = t + Config.Caza.Interferir
		u.cfg:SetAttribute("Especial", u.listoEspecial)
		Mando.efecto(r, "interferido", Config.Desacople.Interferencia)
		avisar("tiro", u.cfg.Name, Vector3.new(r.x, 96 * (r.escala or 1), r.z), 3, true)
		return true
	end
	if u.tipo ~= "tanque" and u.tipo ~= "zord" then
		return false
	end
	if t < (u.listoEspecial or 0) then
		return false
	end
	local recarga = Combate.especial(u)
	u.listoEspecial = t + recarga
	u.cfg:SetAttribute("Especial", u.listoEspecial)
	u.cfg:SetAttribute("Golpe", t)
	return true
end

local function despegar(u, si)
	u.volando = si
	u.cfg:SetAttribute("Volando", si)
end

function Flotilla.saltar(u, punto)
	local t = ahora()
	if not puede(u, t) then
		return false
	end
	if u.tipo == "caza" then
		if not u.carga then
			return false
		end
		u.carga = false
		u.cfg:SetAttribute("Carga", false)
		Combate.barril(u, punto)
		return true
	end
	if u.tipo ~= "zord" or t < (u.listoSalto or 0) then
		return false
	end
	local c = Flotilla.clase(u)
	if c == "terrestre" then
		local S = Config.Zord.Salto
		ponerTiempo(u, "listoSalto", "ListoSalto", t + S.recarga)
		u.cae = t + S.dura
		u.avanceCae = S.avance
		u.datosCae = S
		u.cfg:SetAttribute("Salto", t)
	elseif c == "aereo" then
		local V = Config.Clases.aereo.Vuelo
		if u.volando then
			despegar(u, false)
		elseif u.energia >= V.minimo then
			despegar(u, true)
		else
			return false
		end
		ponerTiempo(u, "listoSalto", "ListoSalto", t + 0.4)
	elseif c == "apoyo" then
		ponerTiempo(u, "listoSalto", "ListoSalto", t + Combate.pulso(u))
	end
	return true
end

function Flotilla.guardar(u)
	local t = ahora()
	if not puede(u, t) or t < (u.listoGuardia or 0) then
		return false
	end
	if u.tipo == "caza" then
		ponerTiempo(u, "listoGuardia", "ListoGuardia", t + Config.Caza.RecargaEsquiva)
		u.esquiva = t + Config.Caza.Esquiva
		u.cfg:SetAttribute("Esquiva", t)
		return true
	end
	if u.tipo ~= "zord" then
		return false
	end
	local c = Flotilla.clase(u)
	if c == "terrestre" then
		local G = Config.Zord.Guardia
		ponerTiempo(u, "listoGuardia", "ListoGuardia", t + G.recarga)
		ponerTiempo(u, "guardia", "Guardia", t + G.dura)
	elseif c == "aereo" then
		if u.volando then
			local P = Config.Clases.aereo.Picada
			ponerTiempo(u, "listoGuardia", "ListoGuardia", t + P.recarga)
			u.cae = t + P.dura
			u.avanceCae = P.avance
			u.datosCae = P
			u.cfg:SetAttribute("Picada", t)
			despegar(u, false)
		else
			ponerTiempo(u, "listoGuardia", "ListoGuardia", t + Combate.rafaga(u, fuerzaDe(u)))
		end
	elseif c == "apoyo" then
		ponerTiempo(u, "listoGuardia", "ListoGuardia", t + Combate.cupula(u))
	end
	return true
end

function Flotilla.apoyar(u)
	local t = ahora()
	if not u.lider or not puede(u, t) or t < (u.listoApoyo or 0) then
		return false
	end
	if u.tipo == "caza" then
		local N = Config.Lider.Nave
		local r = bandos[u.bando] and bandos[u.bando].robot
		-- A robot already at 0 has lost: nothing brings it back.
		if r == nil or r.vida <= 0 or Flotilla.distancia(u, r) > N.alcance then
			return false
		end
		ponerTiempo(u, "listoApoyo", "ListoApoyo", t + N.recarga)
		Mando.reparar(r, N.repara)
		Mando.curar(r, r.vidaMax * N.cura)
		avisar("refuerzo", u.cfg.Name, nil, u.bando)
		return true
	end
	local R = Config.Lider.Refuerzo
	local peor, fraccion = nil, math.huge
	for _, v in Flotilla.unidades[u.bando] do
		if v ~= u and v.viva and v.vida / v.vidaMax < fraccion then
			peor, fraccion = v, v.vida / v.vidaMax
		end
	end
	if peor == nil then
		return false
	end
	ponerTiempo(u, "listoApoyo", "ListoApoyo", t + R.recarga)
	local curado = Flotilla.curar(peor, peor.vidaMax * R.cura)
	Flotilla.cubrir(peor, R.cubre)
	Flotilla.animar(peor, R.animo)
	Flotilla.animar(u, R.animo)
	Flotilla.sumar(u.bando, curado * R.puntos)
	avisar("refuerzo", u.cfg.Name, peor.cfg.Name, u.bando)
	return true
end

function Flotilla.impulsar(u)
	local t = ahora()
	if not puede(u, t) or t < u.listoImpulso then
		return false
	end
	local d = Movimiento.Datos[u.tipo]
	u.impulso = t + d.DuraImpulso
	u.listoImpulso = t + d.RecargaImpulso
	u.cfg:SetAttribute("Impulso", t)
	if u.tipo == "zord" then
		u.embiste = {}
	end
	return true
end

function Flotilla.elegir(u)
	if u.tipo ~= "zord" or Flotilla.modo ~= "robots" then
		return false
	end
	u.blanco = u.blanco % #Config.Partes + 1
	u.cfg:SetAttribute("Blanco", u.blanco)
	return true
end

local function palanca(v)
	if not finito(v) then
		return 0
	end
	return max(-1, min(1, v))
end

-- An aimed point is taken only when every coordinate is a finite number within ±2000.
local function apuntado(x, y, z)
	for _, v in { x, y, z } do
		if not finito(v) or abs(v) > 2000 then
			return nil
		end
	end
	return Vector3.new(x, y, z)
end
Flotilla.apuntado = apuntado

local ACCIONES = {
	mover = function(u, a, b, c, d)
		u.avance, u.lado = palanca(a), palanca(b)
		if u.tipo == "caza" and finito(c) and finito(d) then
			u.miraGiro, u.miraSube = Movimiento.envolver(c), max(-PI / 2, min(PI / 2, d))
		end
		return true
	end,
	ataque = function(u, a, b, c)
		return Flotilla.atacar(u, apuntado(a, b, c))
	end,
	salto = function(u, a, b, c)
		return Flotilla.saltar(u, apuntado(a, b, c))
	end,
	especial = Flotilla.especial,
	guardia = Flotilla.guardar,
	apoyo = Flotilla.apoyar,
	impulso = Flotilla.impulsar,
	elegir = Flotilla.elegir,
}

-- A request for vehicle u. Unknown names and dead vehicles do nothing.
function Flotilla.pedir(u, nombre, a, b, c, d)
	if type(u) ~= "table" or u.cfg == nil or not u.viva or type(nombre) ~= "string" then
		return false
	end
	local hacer = rawget(ACCIONES, nombre)
	if hacer == nil then
		return false
	end
	if u.rumbo then
		return false
	end
	local comodin = Flotilla.comodin
	if u.bando == 3 and comodin and type(comodin.pedir) == "function" and comodin.pedir(u, nombre) then
		return true
	end
	if (u.chatarra or u.tipo == "chatarrero") and nombre ~= "mover" and nombre ~= "impulso" then
		-- The scrap robot's buttons are the final fight's (sparks and magnet).
		local guia = Flotilla.pideChatarra
		if type(guia) == "function" then
			return guia(u, nombre, a, b, c, d) == true
		end
		local modulo = Servidor:FindFirstChild("Lider")
		local Lider = modulo and require(modulo)
		if Lider and type(Lider.vehiculo) == "function" then
			return Lider.vehiculo(u, nombre) == true
		end
		return false
	end
	return hacer(u, a, b, c, d) == true
end

------------------------------------------------------------------------------------------------
-- The lava floor and the energy zones

-- A zord coming back in stage 2: the firm slab with the most time left, near its own end, in
-- its own lane, away from others.
function Flotilla.regreso(u, lado, s)
	local plan = Flotilla.suelo.plan
	local mejor, x, z = -math.huge, 0, 0
	for i, p in Plataformas.Lista do
		if p.tipo == "losa" then
			local e, queda = Plataformas.estado(plan, i, s)
			if e == "firme" then
				local nota = min(queda, 14) + math.clamp(p.z * lado / 12, -8, 8) + azar:NextNumber() * 3
				if p.frente == u.frente then
					nota += 20
				end
				for b = 1, 3 do
					for _, v in Flotilla.unidades[b] do
						if v ~= u and v.viva and (v.x - p.x) ^ 2 + (v.z - p.z) ^ 2 < 35 * 35 then
							nota -= 12
						end
					end
				end
				if nota > mejor then
					mejor, x, z = nota, p.x, p.z
				end
			end
		end
	end
	return x, z
end

-- The floor's seed is drawn during stage 1 and its plan computed a turn per step, so breaking
-- the floor costs no long frame.
local function prepararSuelo()
	if Flotilla.semilla == nil then
		Flotilla.semilla = azar:NextInteger(1, 1000000)
		Plataformas.armar(Flotilla.formato)
		Plataformas.preparar(Flotilla.semilla, Flotilla.formato, Config.Fases.zords.dura)
	end
	Plataformas.avanzar()
end

function Flotilla.romperSuelo()
	local semilla = Flotilla.semilla or azar:NextInteger(1, 1000000)
	Flotilla.semilla = nil
	Plataformas.armar(Flotilla.formato)
	Movimiento.rocas = Plataformas.rocasEn(0)
	local suelo = {
		plan = Plataformas.plan(semilla, Flotilla.formato, Config.Fases.zords.dura),
		desde = ahora(),
		semilla = semilla,
		revisar = 0,
	}
	Flotilla.suelo = suelo
	Flotilla.zonas = {}
	for f = 1, Plataformas.Frentes do
		Flotilla.zonas[f] = { x = 0, z = 0, cambia = 0, lugar = nil, dueno = 0 }
	end
	if marcador then
		marcador:SetAttribute("LavaSemilla", semilla)
		marcador:SetAttribute("LavaDesde", suelo.desde)
	end
	return suelo
end

function Flotilla.cerrarSuelo()
	Flotilla.suelo = nil
	Movimiento.rocas = {}
	if marcador then
		marcador:SetAttribute("LavaDesde", nil)
	end
end

local function nombreZona(f)
	return if f == 1 then "Zona" else "Zona" .. f
end

function Flotilla.sinZona()
	Flotilla.zonas = {}
	if marcador then
		for f = 1, 4 do
			marcador:SetAttribute(nombreZona(f), nil)
		end
	end
end

-- The energy zone of the vehicle's lane, for bots.
function Flotilla.zonaDe(u)
	local z = Flotilla.zonas[u.frente or 1]
	return if z and z.lugar then z else nil
end

local function publicarZona(f, z)
	if marcador then
		marcador:SetAttribute(nombreZona(f), Vector3.new(z.x, z.dueno, z.z))
	end
end

local function pasoZonas(t, dt)
	local suelo = Flotilla.suelo
	local s = t - suelo.desde
	for f, z in Flotilla.zonas do
		local estado = if z.lugar then Plataformas.estado(suelo.plan, z.lugar, s) else nil
		if t >= z.cambia or (estado ~= "firme" and estado ~= "avisa") then
			local largas, firmes = {}, {}
			for i, p in Plataformas.Lista do
				if p.tipo == "losa" and p.frente == f and i ~= z.lugar then
					local e, queda = Plataformas.estado(suelo.plan, i, s)
					if e == "firme" then
						table.insert(firmes, i)
						if queda >= 8 then
							table.insert(largas, i)
						end
					end
				end
			end
			local lista = if #largas > 0 then largas else firmes
			if #lista > 0 then
				local i = lista[azar:NextInteger(1, #lista)]
				local p = Plataformas.Lista[i]
				z.lugar, z.x, z.z = i, p.x, p.z
				z.cambia = t + Config.Zona.Cambia
				z.dueno = 0
				publicarZona(f, z)
				avisar("zona", Vector3.new(z.x, 0, z.z))
			end
		end
		if z.lugar then
			local hay = { false, false }
			for b = 1, 2 do
				for _, u in Flotilla.unidades[b] do
					if u.viva and not Flotilla.vuela(u)
						and (u.x - z.x) ^ 2 + (u.z - z.z) ^ 2 <= Config.Zona.Radio * Config.Zona.Radio then
						hay[b] = true
						break
					end
				end
			end
			local dueno = if hay[1] and hay[2] then 3 elseif hay[1] then 1 elseif hay[2] then 2 else 0
			if dueno ~= z.dueno then
				z.dueno = dueno
				publicarZona(f, z)
			end
			if dueno == 1 or dueno == 2 then
				Flotilla.sumar(dueno, Config.Zona.Puntos * Flotilla.formato / 4 / Plataformas.Frentes * dt)
			end
		end
	end
end

local function frenar(u, t)
	ponerTiempo(u, "lento", "Lento", t + Config.Lava.Cada + 0.1)
	if (u.quema or 0) > 0 then
		u.quema = 0
		u.cfg:SetAttribute("Quema", 0)
	end
end

-- Every Config.Lava.Cada s: water slows and puts fire out; lava slows and burns.
local function pasoLava(t)
	local suelo = Flotilla.suelo
	local s = t - suelo.desde
	for b = 1, 3 do
		for _, u in Flotilla.unidades[b] do
			if u.viva and t >= (u.cae or 0) and not Flotilla.vuela(u) then
				if Plataformas.agua(u.x, u.z) then
					frenar(u, t)
				elseif not Plataformas.pisa(suelo.plan, u.x, u.z, s) then
					ponerTiempo(u, "lento", "Lento", t + Config.Lava.Cada + 0.1)
					local dano = Config.Lava.Dano
					if Flotilla.clase(u) == "apoyo" then
						dano *= Config.Clases.apoyo.Lava
					end
					local culpa = if t < (u.culpaHasta or 0) then u.culpa else nil
					Flotilla.herir(u, culpa, dano, if culpa then culpa.bando else 0, true)
				end
			end
		end
	end
end

------------------------------------------------------------------------------------------------
-- Viruses

local numeroVirus = 0
local enjambreEn = 0 -- next broadcast
local vacioEn = 0 -- next empty list while none is alive

local function enviarEnjambre(lista)
	if Flotilla.enjambre then
		Flotilla.enjambre:FireAllClients(lista)
	end
end

-- A wave of n viruses around the edge of the arena.
function Flotilla.invadir(n)
	n = if finito(n) then floor(n) else 0
	local temprana = Flotilla.modo == "tanques"
	local lejos = if temprana then 0.85 * Config.Arena.Radio else 0.9 * Config.Arena.RadioGrande
	local vida = Config.Virus.Vida[if temprana then "tanques" else "zords"] or Config.Virus.Vida.zords
	for i = 1, n do
		numeroVirus = numeroVirus % 200 + 1
		local a = i / n * 2 * PI + azar:NextNumber() * 0.3
		Flotilla.virus[numeroVirus] = {
			id = numeroVirus,
			numero = numeroVirus,
			x = lejos * cos(a),
			z = lejos * sin(a),
			vida = vida,
			viva = true,
			listo = 0,
			humor = azar:NextNumber() * 6,
			esVirus = true,
		}
	end
	Flotilla.vivos = 0
	for _, v in Flotilla.virus do
		if v.viva then
			Flotilla.vivos += 1
		end
	end
	enjambreEn = 0
end

function Flotilla.sinVirus()
	Flotilla.virus = {}
	Flotilla.vivos = 0
	enviarEnjambre({})
end

-- A virus loses `dano`; at 0 it dies and side `bando` scores it.
function Flotilla.herirVirus(v, dano, bando)
	if not v.viva or not finito(dano) or dano <= 0 then
		return
	end
	v.vida -= dano
	if v.vida <= 0 then
		v.vida = 0
		v.viva = false
		Flotilla.virus[v.id] = nil
		Flotilla.vivos = max(0, (Flotilla.vivos or 1) - 1)
		Flotilla.sumar(bando, Config.Virus.Puntos)
		avisar("virus", Vector3.new(v.x, 4, v.z), bando)
	end
end

local function pasoVirus(t, dt)
	local V = Config.Virus
	local pilares = Flotilla.pilares()
	for _, v in Flotilla.virus do
		local presa, dPresa = nil, math.huge
		for b = 1, 3 do
			for _, u in Flotilla.unidades[b] do
				if u.viva and not Flotilla.vuela(u) then
					local d = (u.x - v.x) ^ 2 + (u.z - v.z) ^ 2
					if d < dPresa then
						presa, dPresa = u, d
					end
				end
			end
		end
		if presa then
			local d = sqrt(dPresa)
			if d < Movimiento.Datos[presa.tipo].Radio + 4 then
				if t < (presa.impulso or 0) then
					Flotilla.herirVirus(v, 100, presa.bando)
				elseif t >= v.listo then
					v.listo = t + V.Cada
					Flotilla.herir(presa, nil, V.Dano, 0)
				end
			else
				local a = atan2(presa.x - v.x, presa.z - v.z) + 0.6 * sin(t * 1.7 + v.humor)
				v.x, v.z = Movimiento.encerrar(v.x + sin(a) * V.Velocidad * dt, v.z + cos(a) * V.Velocidad * dt, 3, pilares)
			end
		end
	end
	if (Flotilla.vivos or 0) > 0 then
		if t >= enjambreEn then
			enjambreEn = t + 0.1
			local lista = {}
			for id, v in Flotilla.virus do
				table.insert(lista, Vector3.new(v.x, id, v.z))
			end
			enviarEnjambre(lista)
		end
	elseif t >= vacioEn then
		vacioEn = t + 1
		enviarEnjambre({})
	end
end

------------------------------------------------------------------------------------------------
-- The maze's hazards: traps, pools and geysers

local function pasoTrampas(t)
	for _, trampa in Trampas.Lista do
		if Trampas.estado(trampa, t) == 2 then
			for b = 1, 3 do
				for _, u in Flotilla.unidades[b] do
					if u.viva and t >= (u.cae or 0) then
						local lejos = trampa.radio + Movimiento.Datos[u.tipo].Radio / 2
						if (u.x - trampa.x) ^ 2 + (u.z - trampa.z) ^ 2 <= lejos * lejos then
							Flotilla.herir(u, nil, Trampas.Dano * (if u.tipo == "zord" then 1.5 else 1), 0)
						end
					end
				end
			end
		end
	end
end

local function pasoAgua(t)
	for b = 1, 3 do
		for _, u in Flotilla.unidades[b] do
			if u.viva then
				if t >= (u.cae or 0) and Laberinto.agua(u.x, u.z) then
					frenar(u, t)
				elseif Laberinto.enGeiser(u.x, u.z, t) then
					Flotilla.curar(u, Laberinto.Geiser.cura)
					u.cfg:SetAttribute("Geiser", t)
				end
			end
		end
	end
end

------------------------------------------------------------------------------------------------
-- Step

local function metasDe(u)
	local lista = {}
	for _, r in Combate.candidatos(u) do
		table.insert(lista, r)
	end
	if Flotilla.modo == "robots" then
		local r = Flotilla.robotRival(u)
		if r then
			table.insert(lista, { x = r.x, z = r.z, viva = true, gigante = true })
		end
	end
	-- Team bots do not see the disguised wildcard.
	local comodin = Flotilla.comodin
	if u.bando ~= 3 and comodin and type(comodin.quitarDisfrazado) == "function" then
		lista = comodin.quitarDisfrazado(lista)
	end
	return lista
end

local function moverUnidad(u, t, dt)
	local datos = Movimiento.Datos[u.tipo]
	if u.dueno == nil then
		local accion, x, y, z
		if u.tipo == "caza" then
			local r = Flotilla.robotRival(u)
			if r and type(Pilotos.nave) == "function" then
				local rivales = {}
				for b = 1, 3 do
					if b ~= u.bando then
						for _, v in Flotilla.unidades[b] do
							table.insert(rivales, v)
						end
					end
				end
				local propio = if u.lider then bandos[u.bando].robot else nil
				accion, x, y, z = Pilotos.nave(u, r, rivales, Flotilla.barriles, t, dt, propio)
			end
		elseif u.tipo ~= "chatarrero" then
			local equipo = Flotilla.unidades[u.bando]
			local suelo = if Flotilla.modo == "zords" then Flotilla.suelo else nil
			local zona = if suelo then Flotilla.zonaDe(u) else nil
			accion = Pilotos.unidad(u, metasDe(u), datos, t, dt, zona, suelo, Flotilla.clase(u), equipo)
		end
		if accion then
			Flotilla.pedir(u, accion, x, y, z)
		end
		if u.tipo == "caza" then
			u.miraGiro = u.miraGiro or u.giro
		end
	end
	if not u.viva then
		return
	end

	if u.tipo == "caza" then
		local empuje = if t < u.impulso then datos.Impulso else nil
		Movimiento.volar(u, datos, u.avance, u.lado, u.miraGiro, u.miraSube, empuje, dt)
		return
	end

	local _, rapidez = factores(u)
	if u.volando then
		rapidez *= Config.Clases.aereo.Vuelo.rapidez
	end
	if u.lider and u.tipo == "zord" then
		rapidez *= Config.Lider.Velocidad
	end
	local avance, lado
	rapidez, avance, lado = Movimiento.estado(t, u.aturdido, u.lento, rapidez, u.avance, u.lado)
	local empuje = nil
	if t < (u.cae or 0) then
		empuje = u.avanceCae
	elseif t < u.impulso and t >= u.aturdido then
		empuje = datos.Impulso
	end
	Movimiento.avanzar(u, datos, rapidez, avance, lado, empuje, Flotilla.pilares(), dt)
end

-- A low ship takes a barrel lying within reach.
function recoger(u)
	local R = Config.Caza.Recoge
	for i, obj in Flotilla.barriles do
		local l = obj.GetAttribute and obj:GetAttribute("Lugar")
		if type(l) == "vector" and (l.X - u.x) ^ 2 + (l.Z - u.z) ^ 2 <= R * R then
			table.remove(Flotilla.barriles, i)
			obj:Destroy()
			u.carga = true
			u.cfg:SetAttribute("Carga", true)
			avisar("cargado", u.cfg.Name)
			return true
		end
	end
	return false
end

-- Timed states: landing, flight energy, burning and pushes.
local function estados(u, t, dt)
	if (u.cae or 0) > 0 and t >= u.cae then
		local datos = u.datosCae
		u.cae, u.avanceCae, u.datosCae = 0, nil, nil
		if datos then
			Combate.caer(u, fuerzaDe(u), datos)
		end
	end
	if u.tipo == "zord" and Flotilla.clase(u) == "aereo" then
		local V = Config.Clases.aereo.Vuelo
		if u.volando then
			u.energia = max(0, u.energia - 100 / V.dura * dt)
			if u.energia <= 0 then
				despegar(u, false)
			end
		else
			u.energia = min(100, u.energia + 100 / V.carga * dt)
		end
	end
	if u.tipo == "caza" and not u.carga and u.y < Config.Caza.Recoge + 8 then
		recoger(u)
	end
	if t < (u.quema or 0) and t >= (u.pulso or 0) then
		u.pulso = t + 0.5
		local dano = if u.tipo == "zord" then 4 else 2.4
		local quien = u.quemado
		Flotilla.herir(u, quien, dano, if quien then quien.bando else 0)
	end
	if u.viva and (u.ex ~= 0 or u.ez ~= 0) then
		u.x, u.z = Movimiento.encerrar(u.x + u.ex * dt, u.z + u.ez * dt, Movimiento.Datos[u.tipo].Radio, Flotilla.pilares())
		local k = exp(-4 * dt)
		u.ex *= k
		u.ez *= k
		if u.ex * u.ex + u.ez * u.ez < 1 then
			u.ex, u.ez = 0, 0
		end
	end
end

-- Overlapping vehicles are pushed apart; a ramming zord hits each rival once per ram.
local function separar(t)
	local todas = {}
	for b = 1, 3 do
		for _, u in Flotilla.unidades[b] do
			if u.viva and t >= (u.cae or 0) then
				table.insert(todas, u)
			end
		end
	end
	for i = 1, #todas do
		local a = todas[i]
		for j = i + 1, #todas do
			local b = todas[j]
			if (a.tipo == "caza") == (b.tipo == "caza") and (a.volando == true) == (b.volando == true)
				and abs(Flotilla.altura(a) - Flotilla.altura(b)) < 16 then
				local dx, dz = b.x - a.x, b.z - a.z
				local d = sqrt(dx * dx + dz * dz)
				local suma = Movimiento.Datos[a.tipo].Radio + Movimiento.Datos[b.tipo].Radio
				if d < suma then
					local nx, nz = if d > 1e-6 then dx / d else 1, if d > 1e-6 then dz / d else 0
					local mitad = (suma - d) / 2
					local pilares = Flotilla.pilares()
					a.x, a.z = Movimiento.encerrar(a.x - nx * mitad, a.z - nz * mitad, Movimiento.Datos[a.tipo].Radio, pilares)
					b.x, b.z = Movimiento.encerrar(b.x + nx * mitad, b.z + nz * mitad, Movimiento.Datos[b.tipo].Radio, pilares)
					for _, par in { { a, b }, { b, a } } do
						local z, r = par[1], par[2]
						if z.tipo == "zord" and z.embiste and t < z.impulso and r.bando ~= z.bando and not z.embiste[r] then
							z.embiste[r] = true
							Flotilla.danar(r, z, Config.Zord.DanoImpulso * fuerzaDe(z), { cuerpo = true, empuja = 16 })
							avisar("chispas", posicion(r))
						end
					end
				end
			end
		end
	end
end

-- A person's zord coming back takes the class they chose now: a free animal of it, or the
-- animal of a bot zord of that class, which gets this one in exchange.
local function cambiarAnimal(u)
	local quiere = u.dueno and Flotilla.clases[u.dueno]
	if u.tipo ~= "zord" or quiere == nil or Flotilla.clase(u) == quiere then
		return
	end
	local usados = {}
	for _, v in Flotilla.unidades[u.bando] do
		if v.tipo == "zord" then
			usados[v.animal] = v
		end
	end
	for _, n in ANIMALES[quiere] do
		if usados[n] == nil then
			u.animal = n
			return
		end
	end
	for _, n in ANIMALES[quiere] do
		local bot = usados[n]
		if bot.dueno == nil then
			bot.animal, u.animal = u.animal, n
			despegar(bot, false)
			bot.cfg:SetAttribute("Animal", bot.animal)
			-- The bot keeps its health fraction under its new maximum.
			local parte = if bot.vidaMax > 0 then bot.vida / bot.vidaMax else 1
			bot.vidaMax = vidaMax(bot)
			bot.vida = bot.vidaMax * parte
			publicarVida(bot)
			return
		end
	end
end

-- Auto-flight: a smooth glide from `desde` to `hacia` over `dura` s, arcing 40 high,
-- looking toward `mira` (or where it goes). It holds at the end until the route clears it.
function volarRumbo(u, t)
	local r = u.rumbo
	local f = if finito(r.dura) and r.dura > 0 then math.clamp((t - (r.inicio or t)) / r.dura, 0, 1) else 1
	local k = f * f * (3 - 2 * f)
	local p = r.desde + (r.hacia - r.desde) * k
	u.x, u.y, u.z = p.X, p.Y + 40 * sin(f * PI), p.Z
	local mira = r.mira or r.hacia
	local dx, dz = mira.X - u.x, mira.Z - u.z
	if dx * dx + dz * dz > 1e-6 then
		u.giro = atan2(-dx, -dz)
	end
	u.sube = 0
	u.vx, u.vy, u.vz = 0, 0, 0
end

-- In the final fight the giant robots' bodies are solid for anything below their shoulders.
local function fueraDeRobots()
	for _, bando in bandos do
		local r = bando.robot
		if r then
			local s = r.escala or 1
			for b = 1, 3 do
				for _, u in Flotilla.unidades[b] do
					if u.viva and Flotilla.altura(u) < 112 * s then
						local lejos = (if u.tipo == "caza" then 20 else 13) * s + Movimiento.Datos[u.tipo].Radio
						local dx, dz = u.x - r.x, u.z - r.z
						local d = sqrt(dx * dx + dz * dz)
						if d < lejos then
							if d < 1e-6 then
								dx, dz, d = 0, 1, 1
							end
							u.x, u.z = r.x + dx / d * lejos, r.z + dz / d * lejos
						end
					end
				end
			end
		end
	end
end

function Flotilla.paso(dt)
	if not finito(dt) or dt <= 0 then
		return
	end
	local t = ahora()
	for b = 1, 3 do
		for _, u in Flotilla.unidades[b] do
			if not u.viva then
				if u.vuelve and t >= u.vuelve then
					cambiarAnimal(u)
					Flotilla.reponer(u)
				end
			elseif u.rumbo then
				volarRumbo(u, t)
			else
				moverUnidad(u, t, dt)
				if u.viva then
					estados(u, t, dt)
				end
			end
		end
	end
	separar(t)
	if Flotilla.modo == "robots" then
		fueraDeRobots()
	end
	if Flotilla.temprana() then
		pasoVirus(t, dt)
	end
	if Flotilla.modo == "tanques" then
		prepararSuelo()
		if t >= riesgos.trampas then
			riesgos.trampas = t + Trampas.Cada
			pasoTrampas(t)
		end
		if t >= riesgos.agua then
			riesgos.agua = t + Config.Lava.Cada
			pasoAgua(t)
		end
	end
	local suelo = Flotilla.suelo
	if Flotilla.modo == "zords" and suelo then
		pasoZonas(t, dt)
		if t >= suelo.revisar then
			suelo.revisar = t + Config.Lava.Cada
			pasoLava(t)
		end
	end
	local quedan = {}
	for _, m in Flotilla.misiles do
		if not moverMisil(m, dt, t) then
			table.insert(quedan, m)
		end
	end
	Flotilla.misiles = quedan
	if t >= publicarEn then
		publicarEn = t + 1 / 20
		for b = 1, 3 do
			for _, u in Flotilla.unidades[b] do
				if u.viva then
					publicarLugar(u)
				end
			end
		end
	end
end

function Flotilla.limpiar()
	for b = 1, 3 do
		Flotilla.quitar(b)
	end
	Flotilla.misiles = {}
	Flotilla.sinVirus()
	Flotilla.barriles = {}
	riesgos.trampas, riesgos.agua = 0, 0
	Flotilla.semilla = nil
	Flotilla.puntos = { 0, 0 }
	Flotilla.cerrarSuelo()
	Flotilla.sinZona()
	if marcador then
		marcador:SetAttribute("Puntos1", 0)
		marcador:SetAttribute("Puntos2", 0)
	end
end

function Flotilla.iniciar(lista, todos, tablero)
	bandos = lista
	avisar = todos or avisar
	marcador = tablero
	carpeta = Instance.new("Folder")
	carpeta.Name = "Unidades"
	carpeta.Parent = tablero
	local enjambre = Instance.new("UnreliableRemoteEvent")
	enjambre.Name = "Enjambre"
	enjambre.Parent = tablero
	Flotilla.enjambre = enjambre
	Combate.iniciar(Flotilla, avisar)
	Flotilla.limpiar()
end

return Flotilla
